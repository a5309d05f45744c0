#pragma once
// A nesting count raised for the life of the guard: "while this runs" for steps that may run
// inside each other (the state stack changing, the figure's timers opening states).
namespace figure {

class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace figure
