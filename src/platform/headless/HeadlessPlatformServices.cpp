/*
 * Provides the backend's pictures, fonts, edit fields, shell services, folders and single-instance
 * hand-over. Pictures the test registers in registered_, keyed by path or by "#" plus a resource
 * id, are looked up before any file is read. PaintInto copies an image into a RecordingSurface,
 * lets the caller paint, then writes the pixels back and keeps the recorded operations. Most shell
 * services only record the request and return the answer the test set. LaunchProgram and
 * EnsureFolder act on the real system. ClaimSingleInstance asks the shared registry and makes an
 * existing holder send its hand-over message.
 */
#include "platform/ProgramLaunch.h"
#include "platform/headless/HeadlessFont.h"
#include "platform/headless/HeadlessLaunch.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/RecordingSurface.h"

#include <filesystem>
#include <thread>

// Pictures, fonts, edit fields, shell services, folders and the single-instance hand-over.

namespace {

// Id 7 becomes "#7" and -7 becomes "#-7"; the leading '#' keeps resource keys apart from ordinary
// paths in the same map.
std::u16string ResourceKey(int id) {
    const std::string digits = std::to_string(id);
    return u"#" + std::u16string(digits.begin(), digits.end());
}

std::u16string WithSeparator(std::u16string folder) {
    // A slash is appended unless the folder already ends in '/' or '\'; an empty folder stays
    // empty.
    if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\') {
        folder += u'/';
    }
    return folder;
}

PixelBuffer ToBuffer(const HeadlessImage& image) {
    const Size size = image.GetSize();
    PixelBuffer buffer(size);
    // An image without pixels leaves the buffer at its initial content; otherwise each 0x00RRGGBB
    // value is split into its three bytes.
    for (int y = 0; y < size.height && image.HasPixels(); ++y) {
        for (int x = 0; x < size.width; ++x) {
            const uint32_t rgb = image.RgbAt({x, y});
            buffer.Set({x, y}, Rgb(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)));
        }
    }
    return buffer;
}

std::vector<uint32_t> ToRgb(const PixelBuffer& buffer) {
    const Size size = buffer.GetSize();
    std::vector<uint32_t> rgb;
    rgb.reserve(size_t(size.width) * size_t(size.height));
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const Colour c = buffer.At({x, y});
            // The Colour's low byte becomes bits 16 to 23 of the result and its third byte the low
            // byte, so Colour 0x00332211 becomes 0x00112233.
            rgb.push_back((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
        }
    }
    return rgb;
}

} // namespace

void HeadlessPlatform::SetScreen(Size fullScreen, const Rect& workArea, int dpi) {
    setup_.screen = fullScreen;
    setup_.workArea = workArea;
    setup_.dpi = dpi;
}

void HeadlessPlatform::SetFolders(const std::u16string& program, const std::u16string& userDataBase,
                                  const std::u16string& current) {
    setup_.programFolder = WithSeparator(program);
    setup_.userDataBase = WithSeparator(userDataBase);
    setup_.currentFolder = WithSeparator(current);
}

// ---- Pictures and fonts ----

void HeadlessPlatform::AddImage(const std::u16string& path, Size size, std::vector<uint32_t> rgb) {
    registered_[path] = {size, std::move(rgb)};
}

void HeadlessPlatform::AddResourceImage(int id, Size size, std::vector<uint32_t> rgb) {
    registered_[ResourceKey(id)] = {size, std::move(rgb)};
}

std::unique_ptr<Image> HeadlessPlatform::FromRegistered(const std::u16string& key) {
    const auto found = registered_.find(key);
    if (found == registered_.end()) {
        return nullptr;
    }
    return std::make_unique<HeadlessImage>(found->second.size, found->second.rgb, key);
}

std::unique_ptr<Image> HeadlessPlatform::LoadImageFile(const std::u16string& path) {
    if (auto image = FromRegistered(path)) {
        return image;
    }
    std::optional<DecodedImage> decoded = ReadImageFile(path);
    if (!decoded) {
        return nullptr;
    }
    return std::make_unique<HeadlessImage>(decoded->size, std::move(decoded->rgb), path);
}

std::unique_ptr<Image> HeadlessPlatform::LoadResourceImage(int id) {
    const std::u16string key = ResourceKey(id);
    if (auto image = FromRegistered(key)) {
        return image;
    }
    // The '#' is dropped, so id 7 tries ProgramFolder() + "res/7.bmp" and then "res/7.png". The
    // image found is still named "#7", not by its path.
    const std::u16string base = ProgramFolder() + u"res/" + key.substr(1);
    for (const char16_t* extension : {u".bmp", u".png"}) {
        if (std::optional<DecodedImage> decoded = ReadImageFile(base + extension)) {
            return std::make_unique<HeadlessImage>(decoded->size, std::move(decoded->rgb), key);
        }
    }
    return nullptr;
}

std::unique_ptr<Image> HeadlessPlatform::CreateImage(Size size) {
    // Negative sizes count as zero pixels, but the size itself is passed on unchanged.
    const size_t count = size_t(std::max(size.width, 0)) * size_t(std::max(size.height, 0));
    return std::make_unique<HeadlessImage>(size, std::vector<uint32_t>(count, 0), u"created");
}

void HeadlessPlatform::PaintInto(Image& image, const std::function<void(Surface&)>& paint) {
    auto* own = dynamic_cast<HeadlessImage*>(&image);
    // Images made by another backend, and an empty paint function, leave the image untouched.
    if (!own || !paint) {
        return;
    }
    RecordingSurface surface(ToBuffer(*own));
    paint(surface);
    own->SetPixels(ToRgb(surface.Pixels()));
    own->SetLastPaint(surface.TakeOps());
}

std::unique_ptr<Font> HeadlessPlatform::MakeFont(const FontRequest& request) {
    fontsMade_.push_back(request);
    return std::make_unique<HeadlessFont>(request);
}

Size HeadlessPlatform::MeasureText(const std::u16string& text, const Font& font) const {
    const FontRequest& request = font.Attributes();
    // A height of 0 means 16 and a negative one counts by its size; width defaults to half the
    // height, at least 1. So height -11 makes "abc" 15 by 11.
    const int height = request.height == 0 ? 16 : std::abs(request.height);
    const int width = request.width > 0 ? request.width : std::max(height / 2, 1);
    return {int(text.size()) * width, height};
}

std::unique_ptr<EditField> HeadlessPlatform::CreateEdit(WindowId parent, int id, const Rect& rect,
                                                        const Font& font, const EditStyle& style) {
    return std::make_unique<HeadlessEdit>(edits_, parent, id, rect, font.Attributes(), style);
}

HeadlessEdit* HeadlessPlatform::FindEdit(WindowId parent, int id) const {
    for (HeadlessEdit* edit : edits_->edits) {
        if (edit->Parent() == parent && edit->Id() == id) {
            return edit;
        }
    }
    return nullptr;
}

// ---- Shell ----

bool HeadlessPlatform::AddTrayIcon(WindowId window, int iconId, const std::u16string& tip,
                                   uint32_t callbackMessage) {
    if (!trayAvailable_ || !IsWindow(window)) {
        return false;
    }
    tray_ = TrayRecord{window, iconId, tip, callbackMessage};
    return true;
}

void HeadlessPlatform::RemoveTrayIcon(WindowId window) {
    // Only the window that owns the tray icon can remove it.
    if (tray_ && tray_->window == window) {
        tray_.reset();
    }
}

int HeadlessPlatform::PopupMenu(WindowId window, const std::vector<MenuItem>& items, Point screen) {
    menus_.push_back({window, items, screen});
    const bool offered = std::any_of(items.begin(), items.end(), [this](const MenuItem& i) {
        return i.command == menuAnswer_;
    });
    // With no answer set, or an answer that is not among the items, the menu returns 0 and posts
    // nothing. Otherwise the command is also posted and reaches the window on the next pump.
    const int command = menuAnswer_ != 0 && offered ? menuAnswer_ : 0;
    if (command != 0) {
        Post(window, Msg::Command, uintptr_t(command), 0);
    }
    return command;
}

std::optional<std::u16string> HeadlessPlatform::OpenFileDialog(WindowId owner,
                                                               const FileDialogRequest& request) {
    fileDialogs_.push_back({false, owner, request});
    return openAnswer_;
}

std::optional<std::u16string> HeadlessPlatform::SaveFileDialog(WindowId owner,
                                                               const FileDialogRequest& request) {
    fileDialogs_.push_back({true, owner, request});
    return saveAnswer_;
}

bool HeadlessPlatform::ShellOpen(const std::u16string& target) {
    shellOpened_.push_back(target);
    return shellOpenResult_;
}

bool HeadlessPlatform::LaunchProgram(const std::u16string& path) {
    // The path is recorded before it is resolved, so failed launches appear in Launched too.
    launched_.push_back(path);
    const auto command = ResolveLaunch(std::filesystem::path(path));
    return command && StartDetached(*command);
}

bool HeadlessPlatform::OpenMouseSettings() {
    ++mouseSettingsOpened_;
    return true;
}

// ---- Single instance ----

bool HeadlessPlatform::ClaimSingleInstance(const std::u16string& name) {
    HeadlessPlatform* holder = registry_.Holder(name);
    // Another holder is asked to hand over at once and this instance loses; a repeated claim by
    // the same backend succeeds.
    if (holder && holder != this) {
        holder->HandOver();
        return false;
    }
    registry_.Claim(name, *this);
    return true;
}

void HeadlessPlatform::SetHandOverWindow(WindowId window, uint32_t handOverMessage) {
    // A window that does not exist is stored as 0, which makes HandOver do nothing.
    handOverWindow_ = IsWindow(window) ? window : 0;
    handOverMessage_ = handOverMessage;
}

void HeadlessPlatform::HandOver() {
    if (handOverWindow_ != 0) {
        Send(handOverWindow_, handOverMessage_, 0, 0);
    }
}

// ---- Folders, time ----

bool HeadlessPlatform::EnsureFolder(const std::u16string& path) {
    const std::filesystem::path folder(path);
    std::error_code error;
    // The error_code overloads report failure without throwing; the result is whether the folder
    // exists afterwards, so an existing folder gives true.
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

void HeadlessPlatform::SleepMs(int ms) {
    // Nothing sleeps: the time is only added to the total, with negative values counting as 0.
    slept_ += uint64_t(std::max(ms, 0));
}
