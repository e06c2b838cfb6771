/*
 * Tests for the zlib-based compression helpers, run on in-memory streams and on one-shot byte
 * strings. Deterministic text-like and noise generators feed round trips through CompressStream
 * and DecompressStream. The wrappers also check that CompressBytes gives the same stream and
 * report where reading stopped. The tests cover level indexes and their header bytes, piecewise
 * compression with TCompressor, and where the input and output positions end up. They check which
 * zlib codes and messages each fault raises, and cross-check streams in both directions with a
 * python3 subprocess.
 */
#include "project/Compress.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/Python.h"

namespace {

// Builds compressible, text-like data from fixed words and numbers 0-999. A given seed always
// yields the same bytes, so sizes found by search stay reproducible.
std::string TextLike(size_t size, unsigned seed = 1)
{
    static const char* words[] = {"object", "Label1", ": TLabel", "Left = ", "Caption = 'Start'", "Font.Name",
                                  "Width", "end", "ClickAction", "None", "True", "False", "  ", "Height = 60"};
    std::mt19937 rng(seed);
    std::string s;
    while (s.size() < size) {
        s += words[rng() % std::size(words)];
        s += std::to_string(rng() % 1000);
        // About one piece in four ends with CRLF, the rest with a space.
        s += rng() % 4 == 0 ? "\r\n" : " ";
    }
    // The last piece usually overshoots, so the string is trimmed to exactly `size` bytes.
    s.resize(size);
    return s;
}

// Random bytes from a seeded generator, which deflate cannot shrink, so their stream is a little
// longer than the input.
std::string Noise(size_t size, unsigned seed = 7)
{
    std::mt19937 rng(seed);
    std::string s(size, '\0');
    // Each 32-bit draw keeps only its low 8 bits.
    for (auto& c : s)
        c = static_cast<char>(rng());
    return s;
}

// Compresses through both entry points and insists they agree. It also checks that the whole input
// was read, so every caller gets these checks for free.
std::string Compress(const std::string& data, int levelIndex = 1)
{
    TMemoryStream in(data), out;
    EXPECT_EQ(CompressStream(in, out, levelIndex), 0);
    EXPECT_EQ(in.Position(), in.Size());
    // A text compressed where it lies gives the same stream.
    EXPECT_EQ(CompressBytes(data, levelIndex), out.Bytes());
    return out.Bytes();
}

// When `endPosition` is given, it receives the input position after decompressing. Tests compare
// it with the stream length to prove nothing beyond the stream was consumed.
std::string Decompress(const std::string& z, int64_t* endPosition = nullptr)
{
    TMemoryStream in(z), out;
    EXPECT_EQ(DecompressStream(in, out), 0);
    if (endPosition)
        *endPosition = in.Position();
    return out.Bytes();
}

// Noise whose level-1 stream is exactly `target` bytes long, so it ends on a buffer boundary.
std::optional<std::string> NoiseCompressingTo(size_t target)
{
    // Tries lengths from `target` downward, one byte at a time, for at most 4095 steps. It returns
    // the first noise whose level-1 stream is exactly `target` bytes, or nullopt if none in that
    // range matches.
    for (size_t n = target; n > target - 4096; --n) {
        std::string data = Noise(n);
        if (Compress(data).size() == target)
            return data;
    }
    return std::nullopt;
}

// Returns the caught error as its EZLibError base so callers can compare code and message. If
// nothing is thrown, it records a failure and returns a code-0 error.
EZLibError CatchDecompress(const std::string& z)
{
    TMemoryStream in(z), out;
    try {
        DecompressStream(in, out);
    } catch (const EZDecompressionError& e) {
        return e;
    }
    ADD_FAILURE() << "no EZDecompressionError";
    return EZLibError(0);
}

TEST(Compress, RoundTripsKeepEveryByte)
{
    struct Case {
        const char* name;
        std::string data;
    };
    // Sizes run from one byte to many buffers. The 5,000,000 zeros give a short stream whose
    // output is far larger than its input.
    const std::vector<Case> cases = {
        {"one byte", "x"},
        {"small text", "object Label1: TLabel\r\n  Caption = 'Hello'\r\nend\r\n"},
        {"exactly one buffer", TextLike(32768)},
        {"several buffers of text", TextLike(300000)},
        {"incompressible, several buffers", Noise(100000)},
        {"zeros that inflate far beyond one buffer", std::string(5000000, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string z = Compress(c.data);
        int64_t end = -1;
        EXPECT_EQ(Decompress(z, &end), c.data);
        // The input position must land exactly on the stream's last byte, not short of it.
        EXPECT_EQ(end, int64_t(z.size()));
    }
}

TEST(Compress, EmptyInputGivesEmptyOutputBothWays)
{
    // Empty input gives no zlib header at all, and empty input to Decompress is not an error.
    EXPECT_EQ(Compress(""), "");
    EXPECT_EQ(Decompress(""), "");
}

// A text handed over in pieces, as a page's objects are compressed one by one, gives the stream
// the whole text gives, whatever the pieces' sizes; empty pieces add nothing.
TEST(Compress, PiecesGiveTheStreamOfTheWholeText)
{
    const std::string text = TextLike(200000, 3);
    const std::string noise = Noise(70000, 5);
    // Piece sizes: tiny, odd, exactly 32768, and over half the text. For example, 100001 splits
    // the 200000-byte text into 100001 + 99999, and leaves the 70000-byte noise in one piece.
    for (size_t piece : {size_t(3), size_t(777), size_t(32768), size_t(100001)}) {
        SCOPED_TRACE(piece);
        for (const std::string* data : {&text, &noise}) {
            TCompressor compressor(1);
            for (size_t at = 0; at < data->size(); at += piece) {
                compressor.Add(std::string_view(*data).substr(at, piece));
                // An empty Add between pieces must leave the stream unchanged.
                compressor.Add("");
            }
            const std::string z = compressor.Finish();
            // The pieces must give the very bytes that one-shot CompressBytes gives at index 1.
            EXPECT_EQ(z, CompressBytes(*data, 1));
            EXPECT_EQ(Decompress(z), *data);
        }
    }
    TCompressor nothing(1);
    nothing.Add("");
    // A compressor that only ever saw empty input finishes with an empty string, matching
    // Compress("").
    EXPECT_EQ(nothing.Finish(), "");
    // Index 13 is one past the table of 0-12 that the level test uses, so construction throws.
    EXPECT_THROW(TCompressor(13), EZCompressionError);
}

TEST(Compress, StreamEndingOnBufferBoundaryRoundTripsAndStopsThere)
{
    for (size_t boundary : {size_t(32768), size_t(65536)}) {
        SCOPED_TRACE(boundary);
        auto data = NoiseCompressingTo(boundary);
        ASSERT_TRUE(data) << "no noise length compresses to the boundary";
        std::string z = Compress(*data);
        ASSERT_EQ(z.size(), boundary);
        int64_t end = -1;
        // The trailer sits right after a stream that fills whole buffers. Decompression must still
        // stop at the boundary instead of reading into "TRAILER".
        EXPECT_EQ(Decompress(z + "TRAILER", &end), *data);
        EXPECT_EQ(end, int64_t(boundary));
    }
}

// Decompression starts at offset 4, past "HEAD". Whether the trailer is short, longer than a
// buffer or a second zlib stream, the position must end on the first byte after the first stream.
TEST(Compress, InputPositionStopsOnFirstByteBehindTheStream)
{
    struct Case {
        const char* name;
        std::string data;
        std::string trailer;
    };
    const std::vector<Case> cases = {
        {"short trailer in the same buffer", "page text\r\n", "warar"},
        {"trailer longer than a buffer", TextLike(1000), Noise(70000, 3)},
        {"stream spanning buffers, then a second stream", Noise(50000), Compress("second")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string z = Compress(c.data);
        const std::string prefix = "HEAD";
        TMemoryStream in(prefix + z + c.trailer), out;
        in.SetPosition(int64_t(prefix.size()));
        EXPECT_EQ(DecompressStream(in, out), 0);
        EXPECT_EQ(out.Bytes(), c.data);
        EXPECT_EQ(in.Position(), int64_t(prefix.size() + z.size()));
    }
}

// Indexes 0-12 map onto zlib levels. The first byte 0x78 means deflate with a 32K window, and the
// second varies with the level class.
TEST(Compress, LevelIndexPicksZlibLevelInHeader)
{
    // The second header byte carries zlib's level class: 01 for 0-1, 5E for 2-5, 9C for 6, DA for 7-9.
    const unsigned char expected[13] = {0x01, 0x01, 0x9C, 0xDA, 0x01, 0x5E, 0x5E, 0x5E, 0x5E, 0x9C, 0xDA, 0xDA, 0xDA};
    const std::string data = TextLike(5000);
    for (int index = 0; index < 13; ++index) {
        SCOPED_TRACE(index);
        std::string z = Compress(data, index);
        ASSERT_GE(z.size(), 2u);
        EXPECT_EQ(static_cast<unsigned char>(z[0]), 0x78);
        EXPECT_EQ(static_cast<unsigned char>(z[1]), expected[index]);
        EXPECT_EQ(Decompress(z), data);
    }
    // Index 0 stores without compressing; index 1 compresses.
    EXPECT_GT(Compress(data, 0).size(), data.size());
    EXPECT_LT(Compress(data, 1).size(), data.size() / 2);
}

// Indexes -1 and 13 fall outside the table. Both raise zlib's stream error (-2), whether the
// stream or the byte-string form is called.
TEST(Compress, LevelIndexOutsideTableIsStreamError)
{
    for (int index : {-1, 13}) {
        TMemoryStream in(std::string("abc")), out;
        try {
            CompressStream(in, out, index);
            ADD_FAILURE() << index;
        } catch (const EZCompressionError& e) {
            EXPECT_EQ(e.ErrorCode, -2);
            EXPECT_STREQ(e.what(), "stream error");
        }
        // Nothing reaches the output before the error is raised.
        EXPECT_EQ(out.Size(), 0);
        EXPECT_THROW(CompressBytes("abc", index), EZCompressionError) << index;
    }
}

// A memory stream of its own kind, so the helpers reach it only through Read and Write.
struct ReadWriteOnly : TMemoryStream {
    using TMemoryStream::TMemoryStream;
};

// Each input kind is paired with each output kind. Compression starts at position 4 of "HEAD" plus
// a 'T' tail 100 bytes longer than the stream.
TEST(Compress, OutputGoesAtThePositionOverTheBytesThereWhateverTheStreamKind)
{
    const std::string data = TextLike(300000);
    const std::string z = Compress(data);
    const std::string head = "HEAD", tail(z.size() + 100, 'T');
    struct Case {
        const char* name;
        std::unique_ptr<TStream> (*make)(std::string);
    } kinds[] = {
        {"memory stream", [](std::string b) -> std::unique_ptr<TStream> { return std::make_unique<TMemoryStream>(b); }},
        {"stream of its own kind",
         [](std::string b) -> std::unique_ptr<TStream> { return std::make_unique<ReadWriteOnly>(b); }},
    };
    for (const auto& in : kinds) {
        for (const auto& out : kinds) {
            SCOPED_TRACE(std::string(in.name) + " into " + out.name);
            auto plain = in.make(data);
            auto packed = out.make(head + tail);
            packed->SetPosition(4);
            CompressStream(*plain, *packed, 1);
            EXPECT_EQ(plain->Position(), plain->Size());
            EXPECT_EQ(packed->Position(), int64_t(head.size() + z.size()));
            // Writing over existing bytes leaves the size alone: HEAD, then z, then the tail's
            // last 100 'T' bytes.
            EXPECT_EQ(packed->Size(), int64_t(head.size() + tail.size()));
            std::string written(size_t(packed->Size()), '\0');
            packed->SetPosition(0);
            packed->ReadBuffer(written.data(), packed->Size());
            EXPECT_EQ(written, head + z + tail.substr(z.size()));

            auto source = in.make(head + z + "behind");
            source->SetPosition(4);
            // Output starts at 2 in eight 'x'. The data overwrites the last six and extends the
            // stream, giving "xx" + data, with the position right after it.
            TMemoryStream back(std::string(8, 'x'));
            back.SetPosition(2);
            DecompressStream(*source, back);
            EXPECT_EQ(source->Position(), int64_t(head.size() + z.size()));
            EXPECT_EQ(back.Bytes(), "xx" + data);
            EXPECT_EQ(back.Position(), int64_t(2 + data.size()));
        }
    }
}

// The stream is cut in half, so inflate fails midway.
TEST(Compress, AStreamFailingMidwayLeavesOnlyTheBytesInflatedBeforeIt)
{
    const std::string data = TextLike(400000);
    std::string z = Compress(data);
    z.resize(z.size() / 2);  // cut: inflate runs out of input
    TMemoryStream in(z), out;
    EXPECT_THROW(DecompressStream(in, out), EZDecompressionError);
    EXPECT_GT(out.Size(), 0);
    // What was written before the error must be an exact prefix of the data, with no spare or
    // stale bytes behind it.
    EXPECT_EQ(out.Bytes(), data.substr(0, out.Bytes().size())) << "spare room or garbage behind the output";
    EXPECT_EQ(out.Position(), out.Size());
}

// An output whose Write accepts nothing must make compression throw EStreamError, not report
// success with lost bytes.
TEST(Compress, OutputThatRefusesBytesRaisesInsteadOfLosingThem)
{
    struct FullStream : TMemoryStream {
        int64_t Write(const void*, int64_t) override { return 0; }
    } full;
    TMemoryStream in(TextLike(1000));
    EXPECT_THROW(CompressStream(in, full, 1), EStreamError);
}

TEST(Compress, BadStreamsRaiseDecompressionErrorWithZlibCode)
{
    // Text followed by noise makes a long stream with varied blocks. `flipped` copies it and XORs
    // one byte with 0x55.
    const std::string z = Compress(TextLike(100000) + Noise(60000));
    auto flipped = [&](size_t at) {
        std::string d = z;
        d[at] = static_cast<char>(d[at] ^ 0x55);
        return d;
    };
    struct Case {
        const char* name;
        std::string input;
        int code;
        const char* message;
    };
    // Every truncation gives zlib's buffer error (-5), while a wrong header, a damaged Adler-32
    // trailer or an invalid block gives data error (-3). In "\x78\x01\x07", 0x07 sets the final
    // bit and the reserved block type 3.
    const std::vector<Case> cases = {
        {"header byte only", z.substr(0, 1), -5, "buffer error"},
        {"header only", z.substr(0, 2), -5, "buffer error"},
        {"cut in the middle", z.substr(0, z.size() / 2), -5, "buffer error"},
        {"cut after the first buffer", z.substr(0, 40000), -5, "buffer error"},
        {"last checksum byte missing", z.substr(0, z.size() - 1), -5, "buffer error"},
        {"not a zlib header", "PK\x03\x04 this is no zlib stream", -3, "data error"},
        {"checksum damaged", flipped(z.size() - 2), -3, "data error"},
        {"invalid block type", std::string("\x78\x01\x07\x00", 4), -3, "data error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EZLibError e = CatchDecompress(c.input);
        EXPECT_EQ(e.ErrorCode, c.code);
        EXPECT_EQ(e.Message, c.message);
    }
}

TEST(Compress, PresetDictionaryStreamIsRefusedNotAwaited)
{
    const std::string dictionary = "object end Caption";
    const std::string text = "object Label1 Caption end";
    // zlib is called directly so the stream's header carries the preset-dictionary flag. The
    // 256-byte buffer holds this short text, and the result is trimmed to total_out.
    z_stream zs{};
    ASSERT_EQ(deflateInit(&zs, 1), Z_OK);
    ASSERT_EQ(deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(dictionary.data()), uInt(dictionary.size())), Z_OK);
    std::string z(256, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = uInt(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(z.data());
    zs.avail_out = uInt(z.size());
    ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    z.resize(zs.total_out);
    deflateEnd(&zs);

    // Such a stream must raise code 2 right away instead of waiting for a dictionary.
    EZLibError e = CatchDecompress(z);
    EXPECT_EQ(e.ErrorCode, 2);
    EXPECT_EQ(e.Message, "need dictionary");
}

TEST(Compress, ErrorMessagesComeFromTheCodeTable)
{
    // Codes 2 down to -6 each have a message, and -7 outside the table gives an empty one.
    const std::vector<std::pair<int, const char*>> table = {
        {2, "need dictionary"}, {1, "stream end"},           {0, "ok"},
        {-1, "file error"},     {-2, "stream error"},        {-3, "data error"},
        {-4, "insufficient memory"}, {-5, "buffer error"}, {-6, "incompatible version"},
        {-7, ""},
    };
    for (const auto& [code, message] : table) {
        SCOPED_TRACE(code);
        EXPECT_EQ(EZLibError(code).Message, message);
        EXPECT_EQ(EZLibError(code).ErrorCode, code);
    }
}

TEST(Compress, ResultChecksPassNonNegativeAndRaiseTheirOwnKind)
{
    // Codes 0 to 2 pass through unchanged from both checks.
    for (int code : {0, 1, 2}) {
        EXPECT_EQ(CheckCompressResult(code), code);
        EXPECT_EQ(CheckDecompressResult(code), code);
    }
    try {
        CheckCompressResult(-4);
        ADD_FAILURE();
    } catch (const EZCompressionError& e) {
        EXPECT_EQ(e.ErrorCode, -4);
        EXPECT_STREQ(e.what(), "insufficient memory");
    }
    try {
        CheckDecompressResult(-6);
        ADD_FAILURE();
    } catch (const EZDecompressionError& e) {
        EXPECT_EQ(e.ErrorCode, -6);
        EXPECT_STREQ(e.what(), "incompatible version");
    }
    // A decompression error can also be caught as Exception.
    EXPECT_THROW(CheckDecompressResult(-3), Exception);
}

// Runs python3 with a script; stdin gets `input`, the result is its stdout, or nothing when
// python3 cannot be run here.
std::optional<std::string> Python(const std::string& script, const std::string& input)
{
    // Failing to start within 10 s returns nullopt without a failure, and the caller then skips. A
    // crash, non-zero exit or timeout after 60 s records stderr as a failure.
    QProcess p;
    p.start(PythonProgram(), QStringList{"-c", QString::fromStdString(script)});
    if (!p.waitForStarted(10000))
        return std::nullopt;
    p.write(QByteArray::fromStdString(input));
    // Closing stdin gives the script end of file, so its read() returns.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return p.readAllStandardOutput().toStdString();
}

TEST(Compress, OurStreamsInflateInPython)
{
    // Python checks that the stream is whole and that nothing follows it.
    const char* script =
        "import sys, zlib\n"
        "d = zlib.decompressobj()\n"
        "out = d.decompress(sys.stdin.buffer.read())\n"
        "assert d.eof and not d.unused_data\n"
        "sys.stdout.buffer.write(out)\n";
    // The first run that finds no python3 skips the whole test.
    for (const std::string& data : {TextLike(200000), Noise(70000), std::string("x")}) {
        auto back = Python(script, Compress(data));
        if (!back)
            GTEST_SKIP() << "python3 is not available";
        EXPECT_EQ(*back, data);
    }
}

TEST(Compress, PythonStreamsInflateHere)
{
    const std::string data = TextLike(150000, 5) + Noise(40000, 9);
    // zlib.compressobj(level, method, wbits, memLevel, strategy): smaller windows and other
    // strategies are still one zlib stream with window bits up to 15.
    for (const char* args : {"1", "9", "0", "6, zlib.DEFLATED, 9, 1", "-1, zlib.DEFLATED, 15, 9, zlib.Z_HUFFMAN_ONLY"}) {
        SCOPED_TRACE(args);
        std::string script = std::string("import sys, zlib\n"
                                         "c = zlib.compressobj(") + args + ")\n"
                             "sys.stdout.buffer.write(c.compress(sys.stdin.buffer.read()) + c.flush())\n";
        auto z = Python(script, data);
        if (!z)
            GTEST_SKIP() << "python3 is not available";
        int64_t end = -1;
        EXPECT_EQ(Decompress(*z, &end), data);
        EXPECT_EQ(end, int64_t(z->size()));
    }
}

}  // namespace
