#include "screen_registry.h"

namespace quorvane::tools {

void ScreenRegistry::add(const QString &name, const QString &description, Factory factory) {
    for (Entry &entry : _entries) {
        if (entry.name == name) {
            entry = Entry{name, description, std::move(factory)};
            return;
        }
    }
    _entries.append(Entry{name, description, std::move(factory)});
}

const ScreenRegistry::Entry *ScreenRegistry::find(const QString &name) const {
    for (const Entry &entry : _entries) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace quorvane::tools
