// The page's file system lives in memory, so syncing it (Files' durable replace calls syncfs) has
// nothing to wait for and emscripten's C library leaves it out. What reaches IndexedDB, and when,
// is WebStorage's business.
extern "C" int syncfs(int) {
  return 0;
}
