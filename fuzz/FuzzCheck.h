#pragma once
// What a fuzz target asserts beyond "no crash": a broken promise of the code under test
// stops the run like a sanitizer report would, so the input is kept.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                          \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, (what)); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (false)
