// One variable of the drawing's HEADER, watched for on the way to the
// ENTITIES section: a line with its name ("$DWGCODEPAGE"), a group-code
// line of its code, then its value.
#ifndef TUBRAL_ENGINE_READ_HEADER_VALUE_WATCH_H_
#define TUBRAL_ENGINE_READ_HEADER_VALUE_WATCH_H_

#include <string>
#include <string_view>

#include "engine/read/line_operations.h"

namespace tubral {

class HeaderValueWatch {
 public:
  HeaderValueWatch(std::string_view name, GroupCode code) : name_(name), code_(code) {}

  /// Looks at the next line before the section.
  void See(std::string_view line) {
    switch (step_) {
      case Step::kName:
        if (line == name_) step_ = Step::kCode;
        break;
      case Step::kCode:
        step_ = HoldsCode(line, code_) ? Step::kValue : Step::kName;
        if (step_ == Step::kName) See(line);
        break;
      case Step::kValue:
        value_.assign(line);
        while (!value_.empty() && value_.back() == ' ') value_.pop_back();
        step_ = Step::kDone;
        break;
      case Step::kDone:
        break;
    }
  }
  /// The value without trailing blanks; empty when none was seen.
  const std::string& value() const { return value_; }

 private:
  enum class Step { kName, kCode, kValue, kDone };
  std::string_view name_;
  GroupCode code_;
  Step step_ = Step::kName;
  std::string value_;
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_READ_HEADER_VALUE_WATCH_H_
