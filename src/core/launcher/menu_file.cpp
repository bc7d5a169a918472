/*
 * Reads and writes a menu stored as a package entry. The layout is a raw-byte header, then
 * settings as tagged int fields, then the main action and viewer texts, then the alternatives,
 * then each picture followed by its region text. ReadMenu positions the stream with SeekEntry and
 * runs ReadHeader, ReadSettings, ReadActions and ReadPictures on one FieldReader in that order,
 * each going on where the previous stopped. WriteMenu writes the same fields in the same order.
 * Problems become boxes appended to the caller's Messages, and only a menu past the header and
 * limit checks is marked Read.
 */
#include "menu_file.h"

#include "launcher/colour.h"
#include "launcher/tagged_fields.h"

namespace carvelle::launcher {

namespace {

constexpr std::uint8_t kFormat = 4;
constexpr std::uint8_t kVersion = 9;

const char* const kMenuNotRead = "Menu could not be read.";
const char* const kNotVersion9 =
    "This is not an Avensa Version 9 file. If you have created the saved settings in a previous "
    "version of Avensa you will need to manually recreate the file in this new version.";

// The signature is not checked, and a header cut short fails like a wrong format.
bool ReadHeader(FieldReader& reader, Menu& menu, int& actionCount) {
    for (char& c : menu.Signature) {
        c = static_cast<char>(reader.ReadRawByte());
    }
    if (reader.ReadRawByte() != kFormat || reader.Failed() || reader.ReadRawByte() != kVersion ||
        reader.Failed()) {
        return false;
    }
    for (std::uint8_t& b : menu.ReservedBytes) {
        b = reader.ReadRawByte();
    }
    // One raw byte, so at most 255 alternatives can be announced; the frame count is a signed
    // 16-bit value and may be negative.
    actionCount = reader.ReadRawByte();
    menu.FrameCount = reader.ReadRawInt16();
    return true;
}

void ReadSettings(FieldReader& reader, MenuReadResult& result) {
    Menu& menu = result.Loaded;
    menu.ShapeColourIndex = reader.ReadIntField();
    // Widened before adding one, so a stored INT32_MAX cannot overflow; only indexes of 1 and
    // above are traced, index 3 giving the number 4.
    const std::int64_t number = static_cast<std::int64_t>(menu.ShapeColourIndex) + 1;
    if (number > 1) {
        result.Traces.push_back("QBColor Called for: " + std::to_string(number));
    }
    menu.ShapeColour = ShapeColourFromIndex(menu.ShapeColourIndex);
    menu.NoFrameRegions = reader.ReadIntField();
    menu.Position = reader.ReadIntField();
    menu.DisplayTicks = reader.ReadIntField();
    menu.AutoLaunchMode = reader.ReadIntField();
    menu.FrameInterval = reader.ReadIntField();
    menu.AnimationMode = reader.ReadIntField();
    for (std::int32_t& reserved : menu.ReservedSettings) {
        reserved = reader.ReadIntField();
    }
}

void ReadActions(FieldReader& reader, Menu& menu, int actionCount) {
    // Menu starts with one action, so index 0 exists; only it carries show, parameters and close
    // values.
    MenuAction& main = menu.Actions[0];
    main.Target = reader.ReadStringField();
    main.ShowMaximised = reader.ReadIntField();
    main.Parameters = reader.ReadStringField();
    main.CloseAfterLaunch = reader.ReadIntField();
    menu.ViewersCaption = reader.ReadStringField();
    menu.ViewersText = reader.ReadStringField();
    // Alternatives store only caption and target; their ShowMaximised, Parameters and
    // CloseAfterLaunch keep the defaults 0 and empty.
    for (int i = 1; i <= actionCount; ++i) {
        MenuAction alternative;
        alternative.Caption = reader.ReadStringField();
        alternative.Target = reader.ReadStringField();
        menu.Actions.push_back(std::move(alternative));
    }
}

void ReadPictures(FieldReader& reader, Menu& menu, Messages& messages, PictureLoading loading) {
    // Damage among the settings shows only as failing pictures, as it always has.
    reader.ClearFailed();
    // One budget for the whole menu, handed to each picture's read in turn.
    std::uint64_t budget = kMaxMenuPictureBytes;
    for (int k = 1; k <= menu.FrameCount; ++k) {
        PackedPicture picture;
        Frame frame;
        // Deferred skips inflation, so only the packed field is checked; with Inflate a picture
        // that does not inflate fails here too.
        const bool read = ReadPackedPictureField(reader, picture, budget) && !reader.Failed() &&
                          (loading == PictureLoading::Deferred || InflatePicture(picture, frame));
        // Reading stops at the first failure and keeps the pictures before it: with 5 stored and
        // the third failing, the warning says 2 of 5, and the menu is still marked Read.
        if (!read) {
            messages.push_back(ImagesLoadedWarning(k - 1, menu.FrameCount));
            break;
        }
        if (loading == PictureLoading::Deferred) {
            menu.PackedFrames.push_back(std::move(picture));
        } else {
            menu.Frames.push_back(std::move(frame));
        }
        // The region text follows only a picture that was read, keeping the picture lists and
        // FrameRegions in step.
        menu.FrameRegions.push_back(reader.ReadStringField());
    }
}

} // namespace

Message ImagesLoadedWarning(int loaded, int stored) {
    return {MessageKind::Warning,
            "Only " + std::to_string(loaded) + " of " + std::to_string(stored) + " images loaded."};
}

MenuReadResult ReadMenu(Stream& exe, const PackageDirectory& directory, const std::string& name,
                        Messages& messages, PictureLoading loading) {
    MenuReadResult result;
    Menu& menu = result.Loaded;
    menu.MenuName = name;
    // A copy is passed because SeekEntry lower-cases the name in place, while MenuName keeps the
    // case it was asked with.
    std::string entry = name;
    if (!SeekEntry(exe, directory, entry, messages)) {
        messages.push_back({MessageKind::Error, kMenuNotRead});
        return result;
    }
    FieldReader reader(exe);
    int actionCount = 0;
    if (!ReadHeader(reader, menu, actionCount)) {
        messages.push_back({MessageKind::Information, kNotVersion9});
        messages.push_back({MessageKind::Error, kMenuNotRead});
        return result;
    }
    // A negative frame count passes this check and then reads no pictures.
    if (actionCount > kMaxMenuActions || menu.FrameCount > kMaxMenuFrames) {
        // More than the launcher's tables hold: refused rather than cut short.
        messages.push_back({MessageKind::Error, kMenuNotRead});
        return result;
    }
    ReadSettings(reader, result);
    ReadActions(reader, menu, actionCount);
    ReadPictures(reader, menu, messages, loading);
    result.Read = true;
    return result;
}

StartupRead ReadStartupMenu(Stream& exe, PictureLoading loading) {
    StartupRead startup;
    startup.PackageOpened = OpenPackage(exe, startup.Directory, startup.Boxes);
    if (!startup.PackageOpened) {
        startup.Boxes.push_back({MessageKind::Error, "Error in loading internal menu."});
        return startup;
    }
    startup.MenuRead =
        ReadMenu(exe, startup.Directory, startup.Directory.EntryNames[0], startup.Boxes, loading);
    return startup;
}

void WriteMenu(Stream& out, const Menu& menu) {
    const int actionCount = menu.ActionCount();
    // Every check comes before the first write, so a menu that does not fit leaves out unwritten;
    // with no Actions at all the count here is -1.
    if (actionCount < 0 || actionCount > kMaxMenuActions) {
        throw StreamError("a menu holds at most 100 alternatives");
    }
    if (menu.Frames.size() > static_cast<std::size_t>(kMaxMenuFrames)) {
        throw StreamError("a menu holds at most 100 pictures");
    }
    if (menu.FrameRegions.size() != menu.Frames.size()) {
        throw StreamError("every picture needs its region text");
    }
    out.Write(menu.Signature.data(), menu.Signature.size());
    WriteByte(out, kFormat);
    WriteByte(out, kVersion);
    out.Write(menu.ReservedBytes.data(), menu.ReservedBytes.size());
    WriteByte(out, static_cast<std::uint8_t>(actionCount));
    // The count written comes from Frames, not FrameCount, so it matches the pictures written
    // below; PackedFrames are not written.
    WriteInt16(out, static_cast<std::int16_t>(menu.Frames.size()));

    // Only the stored index is written; ShapeColour is derived again on reading.
    WriteIntField(out, menu.ShapeColourIndex);
    WriteIntField(out, menu.NoFrameRegions);
    WriteIntField(out, menu.Position);
    WriteIntField(out, menu.DisplayTicks);
    WriteIntField(out, menu.AutoLaunchMode);
    WriteIntField(out, menu.FrameInterval);
    WriteIntField(out, menu.AnimationMode);
    for (const std::int32_t reserved : menu.ReservedSettings) {
        WriteIntField(out, reserved);
    }

    const MenuAction& main = menu.Actions[0];
    WriteStringField(out, main.Target);
    WriteIntField(out, main.ShowMaximised);
    WriteStringField(out, main.Parameters);
    WriteIntField(out, main.CloseAfterLaunch);
    WriteStringField(out, menu.ViewersCaption);
    WriteStringField(out, menu.ViewersText);
    for (int i = 1; i <= actionCount; ++i) {
        WriteStringField(out, menu.Actions[static_cast<std::size_t>(i)].Caption);
        WriteStringField(out, menu.Actions[static_cast<std::size_t>(i)].Target);
    }
    for (std::size_t k = 0; k < menu.Frames.size(); ++k) {
        // Pictures are numbered from 1, as ReadPictures counts them.
        WritePictureField(out, menu.Frames[k], static_cast<int>(k + 1));
        WriteStringField(out, menu.FrameRegions[k]);
    }
}

} // namespace carvelle::launcher
