#pragma once
// The writer thread of a job. For an image file it waits until the read-ahead cache is primed,
// writes every block into a new file beside the image's name, which the file takes only when it is
// whole; a failed or aborted job removes it and leaves an earlier image of that name as it was.
// For a disc it prepares the drive, lays the image out (asking the drive where the session
// starts), writes every block with WRITE(10), flushes and closes the session. Either way the
// outcome is reported once.
#include <cstdint>
#include <vector>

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
    AnsiString WriteFile();
    AnsiString WriteDisc();
    AnsiString PrepareDrive(int code, int& trackToClose);
    AnsiString FormatDvdRw(int code);
    AnsiString WriteFront(int code, int firstBlockLength, bool& written);
    AnsiString WriteWithRetries(uint32_t lba, const uint8_t* data, uint32_t length);
    AnsiString Flush(int code);
    AnsiString Close(int code, int trackToClose);
    void RestoreFront();
    void Report();
    TMyCDB& cdb_;
    bool toFile_;
    AnsiString error_;
    std::vector<uint8_t> oldFront_;  // what sectors 0.. held before the front copy replaced them
};
