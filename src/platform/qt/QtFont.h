#pragma once

#include "platform/Platform.h"

#include <QFont>

#include <utility>
#include <vector>

// A font made from what CreateFontW takes: the QFont is sized in pixels, so it draws the same
// on every screen whatever its DPI.
class QtFont : public Font {
  public:
    explicit QtFont(const FontRequest& request);
    // A font already sized for the request.
    QtFont(const FontRequest& request, QFont font);

    const FontRequest& Attributes() const override { return request_; }
    const QFont& Get() const { return font_; }

  private:
    FontRequest request_;
    QFont font_;
};

// The QFont of any Font.
QFont QFontOf(const Font& font);

// The sized QFont of each request made so far. Every control asks for the window's few fonts
// again, and sizing one measures it at least once.
class QtFontBook {
  public:
    QFont Sized(const FontRequest& request);

  private:
    std::vector<std::pair<FontRequest, QFont>> fonts_;
};
