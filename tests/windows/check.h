#pragma once
// A few checks for the Windows test programs, which run under Wine without Qt: each failed check
// prints where it failed, and the program's exit status is the number of failures.

#include <cstdio>

inline int g_failures = 0;

#define CHECK(condition)                                                                    \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            ++g_failures;                                                                   \
            std::fprintf(stderr, "FAIL %s:%d: %s\n", __FILE__, __LINE__, #condition);        \
        }                                                                                   \
    } while (0)
