// Leak checking is off for the tests that draw through a real GL context (wk_test's GL flag): the GL driver
// and the X libraries it pulls in are unloaded before the leak check runs, so their own allocations cannot be
// told apart from ours. The headless render tests keep the full check over the same engine code.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
