#pragma once
// Time bounds in tests catch hangs and runaway work, not speed. Under the address sanitizer the
// code runs several times slower than in the plain build, so such bounds are multiplied by this.
#if defined(__SANITIZE_ADDRESS__)
#define PELLDRIN_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLDRIN_UNDER_ASAN 1
#endif
#endif

#ifdef PELLDRIN_UNDER_ASAN
inline constexpr int kTestTimeScale = 10;
#else
inline constexpr int kTestTimeScale = 1;
#endif
