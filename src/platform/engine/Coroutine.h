#pragma once
// The C++20 coroutine names. A standard library that still ships them only as the coroutines TS
// (libc++ 14, which emscripten uses) gets them brought into std, so that code says std:: alike.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
