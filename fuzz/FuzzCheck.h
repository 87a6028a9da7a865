#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input: when it fails the run stops and libFuzzer
// keeps the input as a finding.
#define FUZZ_CHECK(condition)                                                              \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition);   \
            std::abort();                                                                  \
        }                                                                                  \
    } while (false)
