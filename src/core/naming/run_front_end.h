// What a generation run needs of the window that started it. The run calls these in the order the
// user sees them; a front end whose controls live on another thread posts the changes there in
// that order.
#pragma once

#include <span>
#include <string_view>

#include "naming/candidate_name.h"
#include "naming/naming_request.h"
#include "shell/questions.h"

namespace velandor {

class RunFrontEnd : public Questions {
  public:
    // Run start: "立即起名" disabled, "从结果里筛选" and "查看各名称属性" hidden.
    virtual void RunStarted() {}
    // The inputs after cleaning, for the window to show them; the focus goes to "编辑框A1".
    virtual void InputsCleaned(const NamingRequest& /*cleaned*/) {}
    // Run preparation: the table emptied and disabled, the progress bar "进度条4" shown.
    virtual void RunPrepared() {}
    // The position 0..100 of "进度条4"; called only when it changes.
    virtual void ShowProgress(int /*position*/) {}
    // The caption of "立即起名" during the run: "%35" for 35 percent.
    virtual void ShowCaption(std::string_view /*caption*/) {}
    // The status bar "状态条1" during a combination run: "进度：120/3375" (GBK).
    virtual void ShowStatus(std::string_view /*status*/) {}
    // New rows, in order, in batches.
    virtual void AppendRows(std::span<const CandidateName> rows) = 0;
    // Run end, with GeneratedNames and GeneratedBodies of the finished table. Not called when the
    // run was stopped.
    virtual void RunEnded(GeneratedTexts /*texts*/) {}
};

}  // namespace velandor
