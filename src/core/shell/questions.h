// The Yes/No questions a core operation may put to the user. A front end shows them as message
// boxes titled "询问" (the desktop program) or answers them from its options (the command line).
#pragma once

#include <string_view>

namespace velandor {

class Questions {
  public:
    virtual ~Questions() = default;

    // `question` is GBK text; true for Yes.
    virtual bool AskYesNo(std::string_view question) = 0;
};

}  // namespace velandor
