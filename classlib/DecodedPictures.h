#pragma once
// Decoded pictures shared by every graphic whose file bytes are equal. Pages often show one picture
// on many objects (and keep its copy in each object's hover and pressed pictures): each graphic
// keeps its own bytes, but the pixels decoded from them are held once for as long as any graphic
// uses them.
#include <QImage>
#include <functional>
#include <memory>
#include <string_view>

#include "classlib/Strings.h"

struct TDecodedPicture {
    AnsiString Key;
    QImage Image;
    // A bitmap's image with its transparent colour left out, made at its first transparent draw.
    mutable QImage Masked;
    ~TDecodedPicture();
};

// The identity of a graphic's file bytes: its class and a digest of the bytes.
AnsiString DecodedPictureKey(std::string_view className, std::string_view fileBytes);

// The picture decoded from the bytes named by `key`: the one a graphic holds already, or what
// `decode` makes, shared from now on. A null image from `decode` is not kept.
std::shared_ptr<const TDecodedPicture> SharedDecodedPicture(const AnsiString& key, const std::function<QImage()>& decode);
