// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "help/windows/VersionStamp.h"

#include <cwchar>
#include <iterator>
#include <windows.h>

VersionStamp::VersionStamp(const std::wstring& program)
{
    // Asked for its size first, the whole resource is then read into a buffer of exactly that
    // size; a size of 0 means the program has no stamp or cannot be read, and info_ stays empty.
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    if (size == 0) return;
    info_.resize(size);
    // A failed read empties the buffer again, so text() treats the program as having no stamp
    // rather than reading a partly filled block.
    if (!GetFileVersionInfoW(program.c_str(), 0, size, info_.data())) info_.clear();
}

std::wstring VersionStamp::text(const wchar_t* name) const
{
    if (info_.empty()) return {};
    // VerQueryValueW reads the block only, but is declared to take it writable.
    void* block = const_cast<unsigned char*>(info_.data());
    struct Translation {
        WORD language, codePage;
    };
    Translation* translations = nullptr;
    UINT length = 0;
    // Only the first language and code page pair is used; a table shorter than one pair reads as
    // no stamp.
    if (!VerQueryValueW(block, L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translations), &length) ||
        length < sizeof(Translation))
        return {};
    wchar_t key[128];
    // Each value is written as four lower-case hex digits, so language 0x1234 with code page 0xab
    // gives the key "\StringFileInfo\123400ab\" followed by the name.
    std::swprintf(key, std::size(key), L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language,
                  translations[0].codePage, name);
    wchar_t* text = nullptr;
    if (!VerQueryValueW(block, key, reinterpret_cast<void**>(&text), &length) || !text) return {};
    return text;
}
