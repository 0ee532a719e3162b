#include "online/web_get.h"

namespace velandor {

}  // namespace velandor
