// The registered names the product's server finds like a full name, as findings of the
// registration check. The server parses every registered name with the same parser at import and
// compares as the registration office does (企业名称登记管理规定第十七条): the same trade name in
// the same region and industry refuses the name, a same trade name elsewhere, one with the same
// sound or one holding the other is a warning. Text is GBK.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "registration/registration_check.h"

namespace velandor {

// The comparison query for a full name: ServerBase + "/companyname_gs/compare.asp?name=" + the
// name percent-encoded.
std::string ComparisonAddress(std::string_view server_base, std::string_view full_name);

// The findings of the server's answer: lines "KIND<TAB>name" (CR LF or LF), KIND 冲突, 同字号,
// 同音 or 包含; other lines are skipped.
std::vector<RegistrationFinding> ComparisonFindings(std::string_view answer);

// Whether a text is a full company name (it ends in an organisation form), for which the
// duplicate check asks for the comparison too.
bool IsFullCompanyName(std::string_view text);

// What the duplicate check shows of the answer: a heading line, then a line per finding
// ("§17 …"), or a line saying that nothing was found; lines end in CR LF.
std::string ComparisonReport(std::string_view answer);

// Adds `more` to the findings of `result` and works its verdict out again.
void AddFindings(RegistrationResult& result, const std::vector<RegistrationFinding>& more);

}  // namespace velandor
