#pragma once
// The class library's exception hierarchy. Messages are ANSI text, shown as they stand.
#include "platform/SysException.h"

// Exception, EStreamError, EFOpenError, EFCreateError and Format live in the platform layer, which
// raises them itself; the classes below are the class library's own.
class EParserError : public Exception { using Exception::Exception; };
class EClassNotFound : public Exception { using Exception::Exception; };
class EReadError : public Exception { using Exception::Exception; };
class EPropertyError : public Exception { using Exception::Exception; };
class EConvertError : public Exception { using Exception::Exception; };
class EInvalidOperation : public Exception { using Exception::Exception; };
class EListError : public Exception { using Exception::Exception; };
class EOutOfMemory : public Exception { using Exception::Exception; };
class EResNotFound : public Exception { using Exception::Exception; };
