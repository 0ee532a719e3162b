// The section 字义与寓意 of the evaluation report: what each character of the body means, what the
// body says as a whole, and whether it suits the trade the industry suffix names.
#pragma once

#include <string>
#include <string_view>

namespace velandor {

// A line a character ("澜：大波浪，喻气势开阔（山水、远大）"), the 寓意 sentence, and, when `trade`
// is given (GBK, e.g. 科技), whether the body suits it. `company` tells a company name whose
// suffix names no trade the table knows (said so) from a name without a suffix (no trade line).
// GBK HTML, a table like the report's other boxes.
std::string MeaningSection(std::string_view body, std::string_view trade, std::string_view region,
                           bool company);

// The glosses of a body's characters as one HTML-escaped GBK text, "澜：大波浪，喻气势开阔" each,
// joined by `separator`; characters the table lacks are left out.
std::string GlossLines(std::string_view body, std::string_view separator);

}  // namespace velandor
