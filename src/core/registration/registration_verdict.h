// The outcome of the offline registration check of a name (registration_check.h), on its own so
// that a row can carry it without the check's other names.
#pragma once

namespace velandor {

enum class RegistrationVerdict {
    Pass,     // 通过: the check found nothing
    Notice,   // 提示: warnings only; the name may be accepted, the user should look
    Refused,  // 不通过: at least one rule is broken
};

}  // namespace velandor
