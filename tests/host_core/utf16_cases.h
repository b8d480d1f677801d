#pragma once

// The argument conversion cases, shared by the Linux test of the portable conversion and the Windows
// test of the conversion through WideCharToMultiByte, so both are held to the same table.

#include <string>
#include <vector>

namespace quorvane::test {

struct Utf16Case {
    const char *name;
    std::u16string input;
    std::string expected;
};

inline std::vector<Utf16Case> utf16Cases() {
    const std::u16string longAscii(32768, u'a');
    // A pair whose low half is the 32768th unit: the cut leaves its high half alone.
    std::u16string pairAcrossLimit(32766, u'a');
    pairAcrossLimit += u"\U0001F600";
    // A pair that ends on the last unit kept stays whole.
    std::u16string pairAtLimit(32765, u'a');
    pairAtLimit += u"\U0001F600";
    return {
        {"empty", u"", ""},
        {"ascii", u"--shot=channels", "--shot=channels"},
        {"chinese", u"中文", "\xe4\xb8\xad\xe6\x96\x87"},
        {"emoji pair", u"\U0001F600!", "\xf0\x9f\x98\x80!"},
        {"lone high surrogate", std::u16string{u'a', char16_t(0xD83D), u'b'}, ""},
        {"lone low surrogate", std::u16string{char16_t(0xDE00)}, ""},
        {"32768 units cut to 32767", longAscii, std::string(32767, 'a')},
        {"cut through a pair", pairAcrossLimit, ""},
        {"pair ending at the limit", pairAtLimit, std::string(32765, 'a') + "\xf0\x9f\x98\x80"},
    };
}

} // namespace quorvane::test
