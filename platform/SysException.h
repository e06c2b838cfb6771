#pragma once
// The root of the exception hierarchy and the stream errors that the platform layer raises itself.
// The class library builds its further exception classes on these. Messages are ANSI text, shown as
// they stand.
#include <exception>
#include <initializer_list>
#include <string>

using AnsiString = std::string;

class Exception : public std::exception {
public:
    explicit Exception(AnsiString message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    AnsiString Message;
};

// "Fmt" replaces each %s and %d in order with the given texts; enough for the fixed messages.
AnsiString Format(const AnsiString& pattern, std::initializer_list<AnsiString> args);

class EStreamError : public Exception { using Exception::Exception; };
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };
