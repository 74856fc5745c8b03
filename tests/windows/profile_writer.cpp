// Genarbo's side of a profile, with Windows' own profile calls. Usage:
//   profile_writer PROFILE write N MS  writes Genarbo/Teller = 1..N, each through
//                                      WritePrivateProfileStringW, up to MS milliseconds
//                                      apart (at random, as a person works); prints how
//                                      many of the writes failed, and the last value
//                                      written
//   profile_writer PROFILE read S K    prints the value of key K of section S as
//                                      GetPrivateProfileStringW reads it
//   profile_writer PROFILE dump        prints every section but Genarbo's own, and its
//                                      keys, as the profile calls read them

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc == 5 && std::wcscmp(argv[2], L"write") == 0) {
        const int count = std::wcstol(argv[3], nullptr, 10);
        const int pause = std::wcstol(argv[4], nullptr, 10);
        int failed = 0, last = 0;
        for (int i = 1; i <= count; ++i) {
            if (::WritePrivateProfileStringW(L"Genarbo", L"Teller", std::to_wstring(i).c_str(),
                                             argv[1]))
                last = i;
            else
                ++failed;
            ::Sleep(DWORD(std::rand() % (pause + 1)));
        }
        std::printf("%d %d\n", failed, last);
        return 0;
    }
    if (argc == 5 && std::wcscmp(argv[2], L"read") == 0) {
        wchar_t value[4096];
        ::GetPrivateProfileStringW(argv[3], argv[4], L"", value, 4096, argv[1]);
        std::printf("%ls\n", value);
        return 0;
    }
    if (argc == 3 && std::wcscmp(argv[2], L"dump") == 0) {
        static wchar_t names[1 << 16], keys[1 << 16];
        ::GetPrivateProfileSectionNamesW(names, 1 << 16, argv[1]);
        for (const wchar_t* name = names; *name; name += std::wcslen(name) + 1) {
            if (std::wcscmp(name, L"Genarbo") == 0)
                continue;
            std::printf("[%ls]\n", name);
            ::GetPrivateProfileSectionW(name, keys, 1 << 16, argv[1]);
            for (const wchar_t* key = keys; *key; key += std::wcslen(key) + 1)
                std::printf("%ls\n", key);
        }
        return 0;
    }
    return 2;
}
