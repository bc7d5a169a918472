// Prints what Qt asks of ICU (sorting, case mapping, character conversion, zone names) and how
// it breaks and lays out text, so a run on a medium's carried Qt can be compared with one on the
// system's. The first line names the ICU data library the process mapped.
#include <QCollator>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimeZone>

#include <cstdio>

namespace {

// Writes UTF-8 bytes and a newline straight to stdout, whatever the locale's encoding.
void Print(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

// Reads this process's memory map and returns the path from the first line that mentions
// libicudata; returns an empty string when the file can't be opened or no line matches.
QString MappedIcuData() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return {};
    }
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // In a maps line the first slash begins the mapped path, so mid(path) runs from there to
        // the end of the line.
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.contains("libicudata")) {
            return QString::fromUtf8(line.mid(path));
        }
    }
    return {};
}

void PrintSorting() {
    // The list mixes accents, several scripts, digit strings and case variants, so collation rules
    // that differ between ICU builds change the printed order.
    const QStringList words = {
        QStringLiteral("zebra"),   QStringLiteral("Äpfel"),    QStringLiteral("apple"),
        QStringLiteral("öl"),      QStringLiteral("ångström"), QStringLiteral("chico"),
        QStringLiteral("cuna"),    QStringLiteral("ıslak"),    QStringLiteral("isim"),
        QStringLiteral("ñandú"),   QStringLiteral("nube"),     QStringLiteral("Straße"),
        QStringLiteral("strasse"), QStringLiteral("ложка"),    QStringLiteral("ёж"),
        QStringLiteral("中国"),    QStringLiteral("日本"),     QStringLiteral("한국"),
        QStringLiteral("かな"),    QStringLiteral("カナ"),     QStringLiteral("كتاب"),
        QStringLiteral("10"),      QStringLiteral("9"),        QStringLiteral("Ω"),
    };
    for (const char* name : {"en_US", "de_DE", "sv_SE", "da_DK", "es_ES", "tr_TR", "ru_RU", "zh_CN",
                             "zh_TW", "ja_JP", "ko_KR", "ar_EG", "C"}) {
        // Each locale sorts the same list twice, first with the collator's defaults and then with
        // numeric mode and case-insensitivity, the second sort starting from the first one's
        // order; numeric mode puts "9" before "10".
        QCollator collator{QLocale(QString::fromLatin1(name))};
        QStringList sorted = words;
        std::sort(sorted.begin(), sorted.end(), collator);
        Print(QStringLiteral("sort %1: %2").arg(QLatin1String(name), sorted.join(u' ')));
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(sorted.begin(), sorted.end(), collator);
        Print(QStringLiteral("sort %1 numeric: %2").arg(QLatin1String(name), sorted.join(u' ')));
    }
}

void PrintCaseMapping() {
    // The string is upper-cased and lower-cased in each locale, and both results are printed on
    // one line.
    const QString text = QStringLiteral("istanbul İI ıi straße ǆ ΌΣΟΣ όσος Ĳssel i̇̀");
    for (const char* name : {"en", "tr", "az", "lt", "el", "nl", "de"}) {
        const QLocale locale(QString::fromLatin1(name));
        Print(QStringLiteral("case %1: %2 | %3")
                  .arg(QLatin1String(name), locale.toUpper(text), locale.toLower(text)));
    }
}

void PrintConversion() {
    QByteArray highHalf;
    // Collects all 128 bytes from 0x80 to 0xff, to show how each encoding decodes its upper half.
    for (int byte = 0x80; byte <= 0xff; ++byte) {
        highHalf += static_cast<char>(byte);
    }
    const QString sample = QStringLiteral("Grüße € “Œ” Привет Ελλάδα 日本語 中文 한국어 ไทย");
    for (const char* name :
         {"windows-1252", "windows-1250", "windows-1251", "windows-1253", "windows-1254",
          "windows-1255", "windows-1256", "windows-1257", "windows-1258", "windows-874",
          "ISO-8859-2",   "ISO-8859-5",   "ISO-8859-7",   "ISO-8859-15",  "KOI8-R",
          "KOI8-U",       "IBM437",       "IBM850",       "IBM866",       "macintosh",
          "Shift_JIS",    "windows-932",  "EUC-JP",       "ISO-2022-JP",  "GBK",
          "GB2312",       "GB18030",      "Big5",         "EUC-KR",       "windows-949",
          "TIS-620"}) {
        QStringDecoder decoder(name);
        QStringEncoder encoder(name);
        // An encoding with no converter in this build prints a line saying so instead of output.
        if (!decoder.isValid() || !encoder.isValid()) {
            Print(QStringLiteral("convert %1: no converter").arg(QLatin1String(name)));
            continue;
        }
        const QString decoded = decoder.decode(highHalf);
        // The encoded sample is printed as hex, so the output line stays plain text.
        const QByteArray encoded = encoder.encode(sample);
        Print(QStringLiteral("convert %1: %2 | %3")
                  .arg(QLatin1String(name), decoded, QString::fromLatin1(encoded.toHex())));
    }
}

void PrintZones() {
    // Prints Berlin's standard-time long name, daylight short name and generic offset name in US
    // English.
    const QTimeZone berlin("Europe/Berlin");
    const QLocale english(QStringLiteral("en_US"));
    Print(QStringLiteral("zone: %1 | %2 | %3")
              .arg(berlin.displayName(QTimeZone::StandardTime, QTimeZone::LongName, english),
                   berlin.displayName(QTimeZone::DaylightTime, QTimeZone::ShortName, english),
                   berlin.displayName(QTimeZone::GenericTime, QTimeZone::OffsetName, english)));
}

// Shared by the break and layout printouts; it mixes unspaced scripts, right-to-left text, a long
// URL and punctuated numbers.
const QString kParagraph =
    QStringLiteral("Welcome to the autorun menu of this disc. ภาษาไทยไม่มีการเว้นวรรคระหว่างคำ "
                   "日本語の文章は単語の間に空白がありません。中文句子也没有空格。"
                   "مرحبا بكم في قائمة التشغيل التلقائي. Ünïcödé–dashed words, a URL "
                   "http://example.com/a/very/long/path/name.html and numbers 1,234.56.");

void PrintBreaks() {
    for (const auto type : {QTextBoundaryFinder::Grapheme, QTextBoundaryFinder::Word,
                            QTextBoundaryFinder::Line, QTextBoundaryFinder::Sentence}) {
        QTextBoundaryFinder finder(type, kParagraph);
        QStringList positions;
        // toNextBoundary returns -1 once past the last boundary, which ends the loop.
        for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
            positions << QString::number(at);
        }
        // The boundary type is printed as its enum's integer value.
        Print(QStringLiteral("breaks %1: %2").arg(int(type)).arg(positions.join(u',')));
    }
}

void PrintLayout() {
    QFont font;
    font.setPixelSize(14);
    // Lays out the paragraph at widths of 90, 160 and 300 px and prints each line as
    // start+length@natural width, with two decimals.
    for (const int width : {90, 160, 300}) {
        QTextLayout layout(kParagraph, font);
        layout.beginLayout();
        QStringList lines;
        // createLine returns an invalid line once all the text is placed, which ends the loop;
        // each line's width is set before the next one is created.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << QStringLiteral("%1+%2@%3")
                         .arg(line.textStart())
                         .arg(line.textLength())
                         .arg(line.naturalTextWidth(), 0, 'f', 2);
        }
        layout.endLayout();
        Print(QStringLiteral("layout %1: %2").arg(width).arg(lines.join(u' ')));
    }
}

} // namespace

int main(int argc, char** argv) {
    // The font and text layout calls below need a QGuiApplication to exist.
    QGuiApplication app(argc, argv);
    // The sections print in a fixed order, so the output of two runs can be compared line by line.
    Print(QStringLiteral("icu data: %1").arg(MappedIcuData()));
    PrintSorting();
    PrintCaseMapping();
    PrintConversion();
    PrintZones();
    PrintBreaks();
    PrintLayout();
    return 0;
}
