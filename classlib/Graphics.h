#pragma once
// Pictures and the graphic classes the pages store: bitmap, JPEG, PNG, GIF, icon and metafile.
//
// A graphic keeps the bytes it was read from and decodes them only when it is drawn, so a picture
// read from an object block is written back byte for byte. Every decoder reads outside input:
// headers, sizes and offsets are checked before use, dimensions are capped, and bad data raises
// EInvalidGraphic (a JPEG decoder fault "JPEG error #n") instead of crashing.
#include <QImage>
#include <QRect>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "classlib/Component.h"
#include "classlib/Streams.h"
#include "platform/ImageDecode.h"

struct TDecodedPicture;

class QPainter;

class EInvalidGraphic : public Exception { using Exception::Exception; };
// A picture file that is whole but declares more pixels than a picture may have.
class EGraphicTooLarge : public EInvalidGraphic { using EInvalidGraphic::EInvalidGraphic; };

// Largest width or height, and largest pixel count, that a graphic may declare.
constexpr int kMaxGraphicDimension = 16384;
constexpr int64_t kMaxGraphicPixels = platform::kMaxImagePixels;

class TGraphic : public TPersistent {
    DECLARE_PERSISTENT(TGraphic, TPersistent)
public:
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;

    // A copy of the same class with the same bytes (no change handler).
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    // From a graphic of the same class: its bytes. Other sources: the class library's conversion error.
    void Assign(const TPersistent& source) override;

    // The file form (.bmp, .jpg, .png, .gif, .ico, .emf/.wmf): the stream is read to its end.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;
    void LoadFromFile(const AnsiString& fileName);
    void SaveToFile(const AnsiString& fileName) const;
    // The stored form that follows the class name in a picture's Data. An empty form is an empty graphic.
    void ReadData(const AnsiString& data);
    const AnsiString& WriteData() const
    {
        EncodePending();
        return data_;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return fileLength_ == 0 && !encodePending_; }
    // Stretches the graphic into the rectangle; an empty graphic draws nothing. Decoding happens
    // here the first time, so a fault in the image data raises here.
    virtual void Draw(QPainter& painter, const QRect& rect) const;
    // The decoded image (null when empty); raises EInvalidGraphic when the data cannot be decoded.
    // Graphics of equal file bytes share what is decoded from them.
    virtual QImage Image() const;
    // True when the graphic's image is decoded from its file bytes (not made in the program).
    bool Decodes() const { return !Empty() && image_.isNull(); }
    // The identity of the graphic's file bytes (its class and a digest), for sharing their pixels.
    const AnsiString& PictureKey() const;

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);

    std::function<void()> OnChange;

protected:
    enum class SizePrefix { None, Length, LengthWithSelf };  // the 4-byte size before the file bytes
    TGraphic() = default;
    void CopyBytesFrom(const TGraphic& other);
    void SetFileBytes(const AnsiString& file);  // replaces the graphic with a file's bytes
    // Replaces the graphic with an image made in the program (not null). Its file bytes are made
    // from it by Encode only when something asks for them, so a picture that is only shown is
    // never converted to its file form and back.
    void SetMadeImage(const QImage& image);
    std::string_view File() const
    {
        EncodePending();
        return std::string_view(data_).substr(fileOffset_, fileLength_);
    }
    void Changed() const;
    // The shared decoded picture, once Image() has decoded it; null for a made image.
    const TDecodedPicture* SharedPicture() const { return decoded_.get(); }

    virtual SizePrefix Prefix() const { return SizePrefix::None; }
    virtual bool IsSignature(std::string_view bytes) const = 0;
    virtual AnsiString InvalidMessage() const = 0;
    // Checks the file bytes (not empty) and takes the size and what else the header tells; raises
    // EInvalidGraphic and then changes nothing.
    virtual void ParseHeader(std::string_view file) = 0;
    // The full image from the file bytes; a null image or EInvalidGraphic when it cannot be decoded.
    virtual QImage Decode(std::string_view) const { return QImage(); }
    // The file bytes of an image given to SetMadeImage; empty when it cannot be encoded.
    virtual AnsiString Encode(const QImage&) const { return {}; }
    virtual void BytesChanged() {}                           // drop what was decoded from the old bytes
    virtual void ClearHeader() {}                            // the bytes now hold an empty graphic
    [[noreturn]] void Invalid() const;
    // Raises EInvalidGraphic with `message` for a size of nothing, and EGraphicTooLarge for one
    // past the bounds above.
    static void CheckDimensions(int64_t width, int64_t height, const AnsiString& message);

    int width_ = 0;
    int height_ = 0;

private:
    friend class TPicture;
    void Locate(const AnsiString& data);  // finds the file bytes in a stored form
    void Replaced();                      // after new bytes: forget what came from the old ones
    void StoreFileBytes(const AnsiString& file) const;  // the stored form of checked file bytes
    void EncodePending() const;           // the file bytes of a made image, when still to be made
    // While encodePending_ is set the graphic is the made image in image_, and these are empty.
    mutable AnsiString data_;
    mutable size_t fileOffset_ = 0;
    mutable size_t fileLength_ = 0;
    mutable bool encodePending_ = false;
    bool transparent_ = false;
    AnsiString storedClassName_;  // the class name a picture read this graphic under
    mutable QImage image_;        // an image made in the program
    mutable std::shared_ptr<const TDecodedPicture> decoded_;  // decoded on first use, shared
    mutable AnsiString pictureKey_;  // PictureKey, made on first use
};

// Windows bitmap. Transparent drawing leaves out the pixels of the bottom-left pixel's colour.
class TBitmap : public TGraphic {
    DECLARE_PERSISTENT(TBitmap, TGraphic)
public:
    TBitmap() = default;
    std::unique_ptr<TGraphic> Clone() const override;
    // From another bitmap its bytes; from any other graphic its image, drawn on white.
    void Assign(const TPersistent& source) override;
    // An image made in the program: shown as it is, stored as a BMP file when its bytes are asked
    // for (WriteData, SaveToStream).
    void SetImage(const QImage& image);
    // The program's own bitmap resource of that name ("B1" .. "B6"); raises EResNotFound
    // "Resource %s not found" when there is none.
    void LoadFromResourceName(const AnsiString& name);
    void Draw(QPainter& painter, const QRect& rect) const override;
    QRgb TransparentColor() const;       // the bottom-left pixel; raises like Image()

protected:
    SizePrefix Prefix() const override { return SizePrefix::Length; }
    bool IsSignature(std::string_view bytes) const override;
    AnsiString InvalidMessage() const override { return "Bitmap image is not valid"; }
    void ParseHeader(std::string_view file) override;
    QImage Decode(std::string_view file) const override;
    AnsiString Encode(const QImage& image) const override;
    void BytesChanged() override { masked_ = QImage(); }

private:
    mutable QImage masked_;  // the image with the transparent colour left out
};

class TJPEGImage : public TGraphic {
    DECLARE_PERSISTENT(TJPEGImage, TGraphic)
public:
    TJPEGImage() = default;
    std::unique_ptr<TGraphic> Clone() const override;
    // From another JPEG its bytes; from any other graphic its image, compressed.
    void Assign(const TPersistent& source) override;
    int CompressionQuality = 90;  // 1..100, used when an image is compressed
    void SetImage(const QImage& image);

protected:
    SizePrefix Prefix() const override { return SizePrefix::Length; }
    bool IsSignature(std::string_view bytes) const override;
    AnsiString InvalidMessage() const override { return "JPEG image is not valid"; }
    void ParseHeader(std::string_view file) override;
    QImage Decode(std::string_view file) const override;
};

// PNG, under the class name of the PNG pack.
class TPNGObject : public TGraphic {
    DECLARE_PERSISTENT(TPNGObject, TGraphic)
public:
    TPNGObject() = default;
    std::unique_ptr<TGraphic> Clone() const override;

protected:
    bool IsSignature(std::string_view bytes) const override;
    AnsiString InvalidMessage() const override { return "PNG image is not valid"; }
    void ParseHeader(std::string_view file) override;
    QImage Decode(std::string_view file) const override;
};

// GIF with animation: Draw paints the current frame; StartAnimation runs the frames from the first
// (when Animate is set and there is more than one), calling OnChange at each new frame.
class TGIFImage : public TGraphic {
    DECLARE_PERSISTENT(TGIFImage, TGraphic)
public:
    TGIFImage();
    ~TGIFImage() override;
    std::unique_ptr<TGraphic> Clone() const override;
    QImage Image() const override;  // the current frame

    bool Animate = true;
    int FrameCount() const { return frames_; }
    void StartAnimation();
    void StopAnimation();  // the current frame stays
    bool Animating() const;

protected:
    bool IsSignature(std::string_view bytes) const override;
    AnsiString InvalidMessage() const override { return "GIF image is not valid"; }
    void ParseHeader(std::string_view file) override;
    void BytesChanged() override;
    void ClearHeader() override { frames_ = 0; }

private:
    struct Player;
    Player& Movie() const;
    mutable std::unique_ptr<Player> player_;
    int frames_ = 0;
};

// Windows icon file. The frame drawn is the one nearest the standard 32 x 32 size, the deepest
// colour among equals.
class TIcon : public TGraphic {
    DECLARE_PERSISTENT(TIcon, TGraphic)
public:
    struct Frame {
        int Width = 0;
        int Height = 0;
        int BitCount = 0;
        uint32_t Offset = 0;
        uint32_t Size = 0;
    };
    TIcon() = default;
    std::unique_ptr<TGraphic> Clone() const override;
    const std::vector<Frame>& Frames() const { return frames_; }
    int CurrentFrame() const { return current_; }
    QImage FrameImage(int index) const;  // raises EInvalidGraphic

protected:
    bool IsSignature(std::string_view bytes) const override;
    AnsiString InvalidMessage() const override { return "Icon image is not valid"; }
    void ParseHeader(std::string_view file) override;
    QImage Decode(std::string_view file) const override;
    void ClearHeader() override;

private:
    QImage DecodeFrame(std::string_view file, int index) const;
    std::vector<Frame> frames_;
    int current_ = 0;
};

// Enhanced or placeable Windows metafile: kept and passed on, drawn as nothing.
class TMetafile : public TGraphic {
    DECLARE_PERSISTENT(TMetafile, TGraphic)
public:
    TMetafile() = default;
    std::unique_ptr<TGraphic> Clone() const override;
    QImage Image() const override { return QImage(); }

protected:
    SizePrefix Prefix() const override { return SizePrefix::LengthWithSelf; }
    bool IsSignature(std::string_view bytes) const override;
    AnsiString InvalidMessage() const override { return "Metafile is not valid"; }
    void ParseHeader(std::string_view file) override;
};

// The file extensions of the registered picture formats (lower case, without the dot) and the
// graphic class each loads into, in the class library's order.
const std::vector<std::pair<AnsiString, const char*>>& PictureFileExtensions();

// The picture: one graphic or none. Published "Data": the graphic's class name as a short string
// (one length byte) followed by the graphic's stored form.
class TPicture : public TPersistent {
    DECLARE_PERSISTENT(TPicture, TPersistent)
public:
    TPicture() = default;
    ~TPicture() override;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // From a picture or a graphic: a copy of its graphic (none from an empty picture).
    void Assign(const TPersistent& source) override;
    TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(const TGraphic* graphic);  // copies; nullptr clears
    void Clear() { SetGraphic(nullptr); }

    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }
    void Draw(QPainter& painter, const QRect& rect) const;

    // The class follows the extension (.bmp .jpg .jpeg .png .gif .ico .emf .wmf) unless the bytes
    // carry another known format's signature; an unknown extension raises EInvalidGraphic.
    void LoadFromFile(const AnsiString& fileName);
    void SaveToFile(const AnsiString& fileName) const;  // the graphic's own file form

    AnsiString Data() const;  // empty without a graphic
    // Reads a stored Data value; on failure the picture keeps what it had and the error is raised.
    void SetData(const AnsiString& data);

    std::function<void()> OnChange;

private:
    void Install(std::unique_ptr<TGraphic> graphic);
    static std::unique_ptr<TGraphic> ClassForSignature(std::string_view bytes);
    std::unique_ptr<TGraphic> graphic_;
};
