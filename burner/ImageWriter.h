#pragma once
// The writer thread of an image-file job: waits until the read-ahead cache is primed, creates the
// image file, appends every block the cache hands over, and reports the outcome once. A failed or
// aborted job removes the unfinished file it created.
#include "classlib/Thread.h"
#include "platform/SysException.h"

class TMyCDB;

class TThWrite : public TThread {
public:
    TThWrite(TMyCDB& cdb, bool toFile) : cdb_(cdb), toFile_(toFile) {}
    ~TThWrite() override { WaitFor(); }
    const AnsiString& ErrorText() const { return error_; }  // after WaitFor

protected:
    void Execute() override;

private:
    bool Aborted() const;
    TMyCDB& cdb_;
    bool toFile_;
    AnsiString error_;
};
