// The process entry point. The game (or an example) registers its main
// routine before main runs; main only hands control to it.
#include <cstdio>

int main()
{
    std::fputs("No game routine is registered.\n", stderr);
    return -108;
}
