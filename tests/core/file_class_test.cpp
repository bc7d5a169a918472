// TFile, the raw file access of the executable stamping, and its error texts.
#include "executable/file_class.h"
#include "test_support.h"

#include <cerrno>

namespace carvelle {
namespace {

// Claims a size beyond 32 bits without holding the bytes.
class HugeStream final : public Stream {
public:
    std::size_t ReadSome(void*, std::size_t) override { return 0; }
    void Write(const void*, std::size_t) override {}
    std::uint64_t Position() const override { return 0; }
    void Seek(std::uint64_t) override {}
    std::uint64_t Size() const override { return 3ull << 30; }
};

TEST(FileClass, ReadsWritesAndSeeksExactly) {
    test::TempDir dir;
    const auto path = dir.Path() / "data.bin";
    {
        TFile file(path, TFile::CreateNew, TFile::AccessReadWrite, TFile::ShareNone);
        file.WriteExact("abcdef", 6);
        EXPECT_EQ(file.Position(), 6u);
    }
    TFile file(path, TFile::OpenExisting, TFile::AccessRead, TFile::ShareRead);
    EXPECT_EQ(file.Size(), 6u);
    EXPECT_EQ(file.Size32(), 6);
    file.Seek(2);
    char buffer[8] = {};
    file.ReadExact(buffer, 3);
    EXPECT_EQ(std::string(buffer, 3), "cde");
    // Read gives what is there; ReadExact refuses a short read.
    EXPECT_EQ(file.Read(buffer, 8), 1u);
    file.Seek(4);
    try {
        file.ReadExact(buffer, 3);
        FAIL() << "a short read passed";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Code(), cause::EndOfFile);
        EXPECT_STREQ(error.what(), "Reached the end of the file.");
    }
    // Sizes beyond 31 bits are capped for the 32-bit form.
    HugeStream huge;
    EXPECT_EQ(TFile(huge).Size32(), 2147483647);
    EXPECT_EQ(TFile(huge).Size(), 3ull << 30);
}

TEST(FileClass, OpenErrorsCarryTheSystemCodeAndText) {
    test::TempDir dir;
    try {
        TFile file(dir.Path() / "missing.exe", TFile::OpenExisting, TFile::AccessRead,
                   TFile::ShareRead);
        FAIL() << "a missing file opened";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Code(), ENOENT);
        EXPECT_EQ(error.what(), SystemErrorText(ENOENT));
    }
    test::WriteFile(dir.Path() / "there", "x");
    EXPECT_THROW(TFile(dir.Path() / "there", TFile::CreateNew, TFile::AccessWrite, 0), EFileError);
    // Creation codes the stamping does not use are refused rather than guessed.
    for (const int creation : {TFile::OpenAlways, TFile::TruncateExisting, 7}) {
        EXPECT_THROW(TFile(dir.Path() / "there", creation, TFile::AccessRead, 0), EFileError);
    }
}

TEST(FileClass, ErrorTextsLoseTrailingStopsAndFallBackToTheNumber) {
    for (const int code : {EACCES, ENOENT, ENOSPC, EIO}) {
        const std::string text = SystemErrorText(code);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.back(), '.');
        EXPECT_GT(static_cast<unsigned char>(text.back()), ' ');
    }
    EXPECT_EQ(FileErrorText(ENOSPC), SystemErrorText(ENOSPC));
    EXPECT_EQ(FileErrorText(99999), "File I/O error 99999");
}

} // namespace
} // namespace carvelle
