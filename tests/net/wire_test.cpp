// The wire format on its own: names, frames read from a stream however it is
// cut, the discovery datagrams, and the move block.

#include <gtest/gtest.h>

#include <QChar>
#include <QString>
#include <string>
#include <vector>

#include "net/wire/discovery_datagrams.h"
#include "net/wire/frames.h"
#include "net/wire/move_message.h"

namespace bramblox::wire {
namespace {

// Dereferenced while the program starts, before any test runs, so this text has to be one that
// ParseIdentity accepts. The tests below share it.
const Identity kIdentity = *ParseIdentity("{50004010-0200-0700-00D0-000000001010}");

// The sixteen bytes follow the text from left to right: the group 50004010 gives 50 00 40 10. A
// Windows GUID in memory holds its first three fields low byte first, so its bytes cannot be
// copied here as they are.
TEST(WireIdentity, IsTheHexDigitsInTheOrderWritten) {
  EXPECT_EQ(kIdentity,
            (Identity{0x50, 0x00, 0x40, 0x10, 0x02, 0x00, 0x07, 0x00, 0x00, 0xD0, 0x00, 0x00, 0x00, 0x00, 0x10, 0x10}));
  EXPECT_EQ(ParseIdentity("{50004010-0200-0700-00d0-000000001010}"), kIdentity);
  // Apart from the empty text, each entry has one fault: no braces, a digit too few, a digit too
  // many, G as a digit, a plus for a hyphen.
  for (const char* bad : {"", "50004010-0200-0700-00D0-000000001010", "{50004010-0200-0700-00D0-00000000101}",
                          "{50004010-0200-0700-00D0-0000000010101}", "{5000401G-0200-0700-00D0-000000001010}",
                          "{50004010+0200-0700-00D0-000000001010}"}) {
    EXPECT_FALSE(ParseIdentity(bad).has_value()) << bad;
  }
}

TEST(WireNames, OnlyShortPlainUtf8IsAName) {
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"", true},
      {"Маша", true},
      {"Игрок 1 <b>", true},
      {std::string(60, 'x'), true},
      {std::string(61, 'x'), false},
      {"\xF0\x9F\x99\x82", true},  // beyond the basic plane
      {"a\tb", false},             // control characters
      {"a\x7f", false},
      {"\xC2\x85", false},          // C1 control
      {"\xC0\xAF", false},          // overlong
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xD0", false},              // cut short
      {"\x80", false},              // a continuation alone
      {"Маша\u202E", false},        // right-to-left override: "Маша" shown backwards after it
      {"Ма\u2028ша", false},        // line separator
      {"Ма\u2029ша", false},        // paragraph separator
      {"Ма\u200Bша", false},        // zero-width space
      {"\uFEFFМаша", false},        // byte order mark
      {"Ма\u00ADша", false},        // soft hyphen
      {"\U000E0041", false},        // a tag, beyond the basic plane
      {"Ма\u00A0ша", true},         // a no-break space shows as a space
      {"\u05D0\u05D1", true},       // right-to-left letters are letters
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlainName(c.name), c.plain) << c.name;
}

// The wire's own table of hidden characters against Qt's character data:
// every assigned code point that Qt calls a control, format or line or
// paragraph separator is no name, and every other one is.
TEST(WireNames, HiddenCharactersAreThoseOfTheUnicodeData) {
  int differences = 0;
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    // Surrogates are halves of UTF-16 pairs and have no UTF-8 form of their own, so they cannot be
    // tried as names here.
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const QChar::Category category = QChar::category(code);
    if (category == QChar::Other_NotAssigned) continue;  // newer than Qt's data: the table may know it
    const bool hidden = category == QChar::Other_Control || category == QChar::Other_Format ||
                        category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
    const QByteArray utf8 = QStringView(QChar::fromUcs4(code)).toUtf8();
    // Plain and hidden are opposites, so equal values mean that the table and Qt disagree. Each
    // disagreement is counted, but only the first ten are printed; the total is checked after the
    // loop.
    if (IsPlainName(utf8.toStdString()) == hidden && ++differences <= 10) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(code) << (hidden ? " is hidden" : " shows");
    }
  }
  EXPECT_EQ(differences, 0);
}

// Every frame type, cut into pieces of every size, reads back as it was.
TEST(WireFrames, StreamReadsBackWhateverThePieces) {
  const std::vector<Frame> frames = {
      HelloFrame(kIdentity, "Маша"),          RefusalFrame(RefusalReason::OtherVersion),
      SimpleFrame(FrameType::KeepAlive),      MessageFrame(Bytes(kMinBlockBytes, 1)),
      MessageFrame(Bytes(kMaxBlockBytes, 2)), SimpleFrame(FrameType::Goodbye),
  };
  Bytes stream;
  for (const Frame& frame : frames) {
    const Bytes bytes = EncodeFrame(frame);
    stream.insert(stream.end(), bytes.begin(), bytes.end());
  }
  // Sizes run from 1 to 8 in single steps, then go on in steps of 37: 45, 82, 119. The small ones
  // split the two length bytes and leave frames unfinished between calls; the large ones can bring
  // several frames at once.
  for (std::size_t piece = 1; piece <= stream.size(); piece += piece < 8 ? 1 : 37) {
    FrameReader reader;
    std::vector<Frame> read;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      // The last piece may be shorter, hence the min. After each Append the reader is emptied with
      // Next, because one piece can complete no frame, one or several.
      reader.Append(ByteView(stream).subspan(at, std::min(piece, stream.size() - at)));
      Frame frame;
      while (reader.Next(frame) == FrameReader::Status::Frame) read.push_back(frame);
    }
    ASSERT_EQ(read.size(), frames.size()) << "pieces of " << piece;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(EncodeFrame(read[i]), EncodeFrame(frames[i])) << "frame " << i << ", pieces of " << piece;
    }
  }
}

TEST(WireFrames, LayoutsAreExact) {
  // Two length bytes, low byte first, then the body. The length counts the type byte but not
  // itself, so a lone type 4 has length 1.
  EXPECT_EQ(EncodeFrame(SimpleFrame(FrameType::KeepAlive)), (Bytes{1, 0, 4}));
  EXPECT_EQ(EncodeFrame(RefusalFrame(RefusalReason::SessionFull)), (Bytes{2, 0, 2, 1}));
  // 22 is 1 type byte, 2 version bytes, 16 of identity, 1 for the name's length and 2 for the name
  // Ab.
  Bytes hello{22, 0, 1, 1, 0};
  hello.insert(hello.end(), kIdentity.begin(), kIdentity.end());
  hello.insert(hello.end(), {2, 'A', 'b'});
  EXPECT_EQ(EncodeFrame(HelloFrame(kIdentity, "Ab")), hello);
}

TEST(WireFrames, BadBodiesAreRefused) {
  Bytes hello = EncodeFrame(HelloFrame(kIdentity, "Ab"));
  hello.erase(hello.begin(), hello.begin() + 2);
  const struct {
    const char* what;
    Bytes body;
  } cases[] = {
      {"empty", {}},
      {"unknown type", {6}},
      {"type zero", {0}},
      {"keep-alive with payload", {4, 0}},
      {"goodbye with payload", {3, 0}},
      {"refusal without reason", {2}},
      {"refusal reason 0", {2, 0}},
      {"refusal reason 4", {2, 4}},
      {"block of 3", {5, 0, 0, 0}},
      {"block of 257",
       [] {
         Bytes body(258, 0);
         body[0] = 5;
         return body;
       }()},
      {"hello without version", {1, 1}},
      {"hello cut short", Bytes(hello.begin(), hello.end() - 1)},
      {"hello too long",
       [&] {
         Bytes body = hello;
         body.push_back(0);
         return body;
       }()},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeFrameBody(c.body).has_value()) << c.what;

  // Of another version only the version is read.
  const auto other = DecodeFrameBody(Bytes{1, 2, 0, 0xFF});
  // The byte after the version is no valid rest of a version 1 hello. The frame still decodes, so
  // that another version can be told apart from a damaged stream.
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(other->hello.version, 2);
}

TEST(WireFrames, BadLengthBreaksTheStreamForGood) {
  // Lengths 0, 513 (2 + 1 * 256) and 65535 are refused before any body arrives; a body has at most
  // 257 bytes, the type and 256 of block. The fourth stream has a fitting length but an unknown
  // type 9, and the good frame behind it must not be reached.
  for (const Bytes& stream : {Bytes{0, 0}, Bytes{2, 1}, Bytes{0xFF, 0xFF}, Bytes{1, 0, 9, 1, 0, 4}}) {
    FrameReader reader;
    reader.Append(stream);
    Frame frame;
    EXPECT_EQ(reader.Next(frame), FrameReader::Status::Broken);
    // A good frame added later must not revive the reader: once a length is wrong, nothing in the
    // stream marks where the next frame starts.
    reader.Append(EncodeFrame(SimpleFrame(FrameType::KeepAlive)));
    EXPECT_EQ(reader.Next(frame), FrameReader::Status::Broken);
  }
}

TEST(WireDiscovery, QueryIsAnsweredOnlyWhenExact) {
  const Bytes query = EncodeQuery(kIdentity);
  ASSERT_EQ(query.size(), kQueryBytes);
  EXPECT_TRUE(IsQueryFor(query, kIdentity));
  Identity other = kIdentity;
  other[0] ^= 1;
  EXPECT_FALSE(IsQueryFor(query, other));
  for (std::size_t i = 0; i < 7; ++i) {  // magic, kind and version
    Bytes changed = query;
    changed[i] ^= 0x20;
    EXPECT_FALSE(IsQueryFor(changed, kIdentity)) << "byte " << i;
  }
  Bytes longer = query;
  longer.push_back(0);
  EXPECT_FALSE(IsQueryFor(longer, kIdentity));
  EXPECT_FALSE(IsQueryFor(ByteView(query).first(kQueryBytes - 1), kIdentity));
}

TEST(WireDiscovery, ForwardedQueryNamesItsAskerAndIsTakenOnlyWhenExact) {
  const Asker asker{{192, 168, 1, 7}, 0xBEEF};
  const Bytes forwarded = EncodeForwardedQuery(kIdentity, asker);
  ASSERT_EQ(forwarded.size(), kForwardedQueryBytes);
  // The expected bytes are built from a plain query: byte 4, the kind, becomes F, and six bytes
  // follow, the address as written and then the port low byte first, 0xBEEF as EF BE.
  Bytes expected = EncodeQuery(kIdentity);
  expected[4] = 'F';
  expected.insert(expected.end(), {192, 168, 1, 7, 0xEF, 0xBE});
  EXPECT_EQ(forwarded, expected);
  const auto parsed = ParseForwardedQuery(forwarded, kIdentity);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->address, asker.address);
  EXPECT_EQ(parsed->port, asker.port);

  Identity other = kIdentity;
  other[15] ^= 1;
  EXPECT_FALSE(ParseForwardedQuery(forwarded, other).has_value());
  // Neither kind passes for the other, so a host can tell a query passed on to it from one it
  // received directly.
  EXPECT_FALSE(ParseForwardedQuery(EncodeQuery(kIdentity), kIdentity).has_value()) << "a plain query";
  EXPECT_FALSE(IsQueryFor(forwarded, kIdentity));
  EXPECT_FALSE(ParseForwardedQuery(EncodeForwardedQuery(kIdentity, {{127, 0, 0, 1}, 0}), kIdentity).has_value())
      << "port 0";
  for (std::size_t i = 0; i < 7; ++i) {  // magic, kind and version
    Bytes changed = forwarded;
    changed[i] ^= 0x20;
    EXPECT_FALSE(ParseForwardedQuery(changed, kIdentity).has_value()) << "byte " << i;
  }
  Bytes longer = forwarded;
  longer.push_back(0);
  EXPECT_FALSE(ParseForwardedQuery(longer, kIdentity).has_value());
  EXPECT_FALSE(ParseForwardedQuery(ByteView(forwarded).first(kForwardedQueryBytes - 1), kIdentity).has_value());
}

TEST(WireDiscovery, AnswerReadsBackAndRefusesWhatDoesNotFit) {
  const SessionAnswer answer{47610, 2, "Партия", {"Маша", "Петя"}};
  const Bytes bytes = EncodeAnswer(kIdentity, answer);
  const auto parsed = ParseAnswer(bytes, kIdentity);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->port, 47610);
  EXPECT_EQ(parsed->maxPlayers, 2);
  EXPECT_EQ(parsed->sessionName, "Партия");
  EXPECT_EQ(parsed->players, (std::vector<std::string>{"Маша", "Петя"}));

  // Copies the good answer and makes one change, so each case built with it has a single fault.
  // Offsets: 7 header bytes and 16 of identity, then the port at 23 and 24, the player limit at
  // 25, the number of players at 26, the length of the session name at 27 and its first byte at
  // 28.
  const auto with = [&](auto change) {
    Bytes changed = bytes;
    change(changed);
    return changed;
  };
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"a query", EncodeQuery(kIdentity)},
      {"cut short", Bytes(bytes.begin(), bytes.end() - 1)},
      {"a byte too many", with([](Bytes& b) { b.push_back(0); })},
      {"port 0", with([](Bytes& b) { b[23] = b[24] = 0; })},
      {"no players allowed", with([](Bytes& b) { b[25] = 0; })},
      {"more players than allowed", with([](Bytes& b) { b[26] = 3; })},
      {"more than any session", with([](Bytes& b) { b[25] = 9; })},
      {"name not UTF-8", with([](Bytes& b) { b[28] = 0xFF; })},
      {"other application", EncodeAnswer(*ParseIdentity("{00000000-0000-0000-0000-000000000000}"), answer)},
      {"larger than any answer", with([](Bytes& b) { b.resize(kMaxAnswerBytes + 1); })},
  };
  for (const auto& c : cases) EXPECT_FALSE(ParseAnswer(c.bytes, kIdentity).has_value()) << c.what;

  // With each name and the player list at its limit the encoded size must equal kMaxAnswerBytes,
  // so a change to one of these constants has to be matched in the others.
  const SessionAnswer largest{1, kMaxListedPlayers, std::string(kMaxNameBytes, 's'),
                              std::vector<std::string>(kMaxListedPlayers, std::string(kMaxNameBytes, 'p'))};
  EXPECT_EQ(EncodeAnswer(kIdentity, largest).size(), kMaxAnswerBytes);
  EXPECT_TRUE(ParseAnswer(EncodeAnswer(kIdentity, largest), kIdentity).has_value());
}

TEST(WireMove, SixteenBytesWithTheReservedOnesZero) {
  EXPECT_EQ(BuildMoveMessage(9, 6), (TMoveMessage{0, 0, 0, 0, 9, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Six bytes are enough to read a move, although BuildMoveMessage writes sixteen.
  const auto move = ReadMoveMessage(Bytes{0, 0, 0, 0, 5, 3});
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(move->column, 5);
  EXPECT_EQ(move->row, 3);
  // Reserved bytes are ignored; the square is the game's to check.
  EXPECT_TRUE(ReadMoveMessage(Bytes{0, 0, 0, 0, 10, 0, 0xFF, 0xFF}).has_value());
  EXPECT_FALSE(ReadMoveMessage(Bytes{0, 0, 0, 0, 5}).has_value());
  // A non-zero byte at either end of the four type bytes is refused, so the type is checked beyond
  // its first byte.
  EXPECT_FALSE(ReadMoveMessage(Bytes{1, 0, 0, 0, 5, 3}).has_value());
  EXPECT_FALSE(ReadMoveMessage(Bytes{0, 0, 0, 1, 5, 3}).has_value());
}

}  // namespace
}  // namespace bramblox::wire
