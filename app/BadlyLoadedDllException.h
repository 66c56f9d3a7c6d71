#pragma once

#include <exception>
#include <stdexcept>
#include <string>

// The board SDK could not be bound: the library is missing or lacks a function the
// program needs. It carries only its message.
class BadlyLoadedDllException : public std::runtime_error {
public:
  BadlyLoadedDllException() : std::runtime_error(std::string()) {}
  explicit BadlyLoadedDllException(const std::string& pErrorMessage_O) : std::runtime_error(pErrorMessage_O) {}
  // The inner exception is not kept: whoever catches this shows the message alone.
  BadlyLoadedDllException(const std::string& pErrorMessage_O, const std::exception_ptr& /*pInnerException_O*/)
      : std::runtime_error(pErrorMessage_O) {}
};
