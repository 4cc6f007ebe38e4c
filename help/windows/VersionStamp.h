// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// What a Windows program's version stamp says of it: the strings of its version resource, read
// in the first language the resource lists. The help opener asks it whether a help viewer is
// only a placeholder; the tests' probe reads TRV3's own stamp with it.

#include <string>
#include <vector>

class VersionStamp {
public:
    // Reads the stamp of `program`, a full path; a program without one reads as empty.
    explicit VersionStamp(const std::wstring& program);

    // One string of the stamp ("FileDescription", "ProductVersion", …); empty where absent.
    std::wstring text(const wchar_t* name) const;

private:
    std::vector<unsigned char> info_;
};
