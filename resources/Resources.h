#pragma once

// Registers the pictures and the style carried in the program; the library is static, so
// its resources are not registered by themselves. Safe to call more than once.
void initMistpaneResources();
