// A library in the place of data/app.so that lacks the entry point.
extern "C" __attribute__((visibility("default"))) int quorvane_something_else() { return 7; }
