#include "release/sodium_init.h"

#include <sodium.h>

#include <stdexcept>

namespace velandor::release {

void InitSodium() {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium cannot be initialised");
    }
}

}  // namespace velandor::release
