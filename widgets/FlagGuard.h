#pragma once

// Sets a flag for the lifetime of the guard and puts the previous value back, whatever
// happens in between: a refill that is interrupted must not leave the window's commit
// handlers dead.
class FlagGuard {
public:
  explicit FlagGuard(bool& flag, bool value = true) : mFlag(flag), mSaved(flag) { mFlag = value; }
  ~FlagGuard() { mFlag = mSaved; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

private:
  bool& mFlag;
  bool mSaved;
};
