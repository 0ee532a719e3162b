// The result filter: which bodies of the results table pass, and the rebuild of the table from
// them.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "filter/filter_conditions.h"
#include "naming/run_front_end.h"
#include "recommend/recommend_inputs.h"

namespace velandor {

// Whether one body passes the conditions of the page that is showing, walking the body by its GBK
// characters; positions beyond the body's length are not tested.
bool PassesFilter(std::string_view body, const FilterConditions& conditions);

// KeptBodies: the bodies of GeneratedBodies (one a line, CR LF) that pass, in order, each followed
// by CR LF. `progress` gets the position 0..100 of the window's bar whenever it changes.
std::string FilterBodies(std::string_view generated_bodies, const FilterConditions& conditions,
                         const std::function<void(int)>& progress = {});

// FilterRebuild: the table written anew from KeptBodies, numbered from 1, with the region prefix
// and industry suffix as they stand now (no cleaning, no questions); the rows are judged with
// them and with `inputs`, not with those of the run that made the bodies.
void RunFilterRebuild(std::string_view kept_bodies, std::string_view region_prefix,
                      std::string_view industry_suffix, const RecommendInputs& inputs,
                      RunFrontEnd& front_end, std::stop_token stop);

}  // namespace velandor
