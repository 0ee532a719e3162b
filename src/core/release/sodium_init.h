// libsodium's one-time initialisation, made before any use.
#pragma once

namespace velandor::release {

// Initialises libsodium (safe to call from several threads, and again); throws std::runtime_error
// when the library cannot work on this machine.
void InitSodium();

}  // namespace velandor::release
