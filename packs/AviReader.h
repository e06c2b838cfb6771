#pragma once
// A reader of the AVI clips that the animation control plays: RIFF AVI files whose first video
// stream holds uncompressed DIB frames (8-bit with a palette, 24 or 32 bits) or run-length
// compressed ones (RLE8, RLE4). Other streams, sound included, are left out.
//
// Clips are outside input. Every chunk is checked against its parent and the file, the frame
// size and count are capped, and anything the reader cannot play raises EAviError with the reason.
#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Exceptions.h"

class EAviError : public Exception {
    using Exception::Exception;
};

class TAviReader {
public:
    // Limits on what a clip may ask for.
    static constexpr int kMaxSide = 4096;
    static constexpr int64_t kMaxPixels = int64_t(4096) * 2048;
    static constexpr int kMaxFrames = 100000;
    static constexpr int64_t kMaxFileSize = int64_t(256) << 20;

    // Reads the clip's headers and finds its frames. Raises EAviError.
    explicit TAviReader(std::string bytes);
    // The clip in a file (system path form); a file that cannot be read raises EFOpenError. The
    // readers of one file share its bytes, read once, while the file stays as it was: a page of a
    // dozen objects on one large clip holds it once.
    static TAviReader FromFile(const std::string& fileName);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    // The time each frame shows, in microseconds.
    int64_t MicroSecPerFrame() const { return microSecPerFrame_; }
    // The clip's bytes as they are held: readers of one file (FromFile) share them.
    const std::shared_ptr<const std::string>& Clip() const { return clip_; }

    // Frame `index` (0-based) as an RGB32 image of Width x Height. Compressed frames build on the
    // frame before them, so frames are decoded in order; an earlier index starts again from the
    // first frame. Damaged compressed data ends its frame early. Raises EAviError for an index
    // outside the clip.
    QImage Frame(int index);

private:
    enum Compression : uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2 };
    struct Chunk {
        size_t Offset = 0;  // of the data
        size_t Size = 0;
    };

    void ParseTopLevel();
    void ParseHeaderList(size_t begin, size_t end);
    void ParseStreamList(size_t begin, size_t end, int streamIndex);
    void ParseMovie(size_t begin, size_t end, int depth);
    void ParseFormat(const Chunk& chunk);
    void DecodeInto(int index);
    void DecodeRgb(const Chunk& chunk);
    void DecodeRle(const Chunk& chunk, bool fourBit);
    explicit TAviReader(std::shared_ptr<const std::string> clip);
    const std::string& Bytes() const { return *clip_; }

    std::shared_ptr<const std::string> clip_;
    int width_ = 0;
    int height_ = 0;
    bool topDown_ = false;
    int bitCount_ = 0;
    uint32_t compression_ = Rgb;
    std::vector<QRgb> palette_;
    int64_t microSecPerFrame_ = 0;
    int64_t streamMicroSecPerFrame_ = 0;
    int videoStream_ = -1;  // the number of the first video stream
    bool haveFormat_ = false;
    std::vector<Chunk> frames_;

    // The decoded picture: palette indices for 8-bit and compressed clips, else the RGB image.
    QImage canvas_;
    int canvasFrame_ = -1;
};
