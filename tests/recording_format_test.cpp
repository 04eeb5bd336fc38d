// The recording's bytes: records come back as written, extremes included, and a table of
// damaged files, each refused with its one line before anything is replayed.
#include "platform/recording/byte_coding.h"
#include "platform/recording/recording_reader.h"
#include "platform/recording/recording_writer.h"
#include "tests/recording_support.h"
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

using recording::ByteWriter;
using recording::Record;
using recording::RecordKind;

// One title file is there and one is missing, so both ways of storing an entry are used. The
// pointer has a negative coordinate and full 16-bit values, which a wrong sign or width would
// spoil.
recording::Header sampleHeader() {
    recording::Header header;
    header.programVersion = "1.6";
    header.abilities = {true, false, true};
    header.pointer = PointerDevice{1, -3, 479, 0xFFFF, 65535};
    header.titleFiles = {{lordFile, true, "\"Old Lord\"\r\n"}, {kingFile, false, ""}};
    return header;
}

// The pointer stays at its default here; the round-trip test fills it in before comparing.
Record keyRecord(std::uint64_t look, host::Nanoseconds at, Key key) {
    Record r;
    r.kind = RecordKind::key;
    r.look = look;
    r.at = at;
    r.key = key;
    return r;
}

// Every record read back carries the pointer as it stood then, whatever the record's kind, while a
// key, a time of day or a check belongs to its own record alone. The expected records are built to
// that rule, in order of look and time.
TEST(RecordingFormatTest, RecordsComeBackAsWrittenExtremesIncluded) {
    const recording::Header header = sampleHeader();
    std::vector<Record> records;
    records.push_back(keyRecord(0, 0, Key{'x', 0}));
    records.push_back(keyRecord(0, 0, Key{0, 72})); // a second key at the same look
    Record pointer;
    pointer.kind = RecordKind::pointer;
    pointer.look = 1'000'000'000'000;
    pointer.at = 3'600'000'000'000;                          // an hour later
    pointer.pointer = PointerDevice{0, -32768, 32767, 0, 1}; // presses wrapped past 65535
    records.push_back(pointer);
    Record same = pointer; // a record that changes nothing of the pointer, at the next look
    same.look += 1;
    records.push_back(same);
    Record reset = same; // the reset reply changes: the pointer in full
    reset.look += 1;
    reset.pointer.resetReply = 0;
    records.push_back(reset);
    // Later records copy the pointer from here. The record pushed earlier is the vector's own copy
    // and keeps its old values; the look is left alone because the loop below compares against it.
    pointer.pointer = reset.pointer;
    Record time;
    time.kind = RecordKind::localTime;
    time.look = reset.look;
    time.at = same.at + 7'000'000;
    time.localTime = {23, 59, 60, 99}; // a leap second
    time.pointer = pointer.pointer;
    records.push_back(time);
    Record check;
    check.kind = RecordKind::check;
    check.look = time.look + 64;
    check.at = time.at;
    check.check = {true, true, 0xFFFFFFFF, 0, 0x12345678, 4'000'000'000};
    check.pointer = pointer.pointer;
    records.push_back(check);
    Record quit;
    quit.kind = RecordKind::quit;
    quit.look = check.look;
    quit.at = check.at;
    quit.screenChanges = 987'654'321;
    quit.pointer = pointer.pointer;
    records.push_back(quit);
    // Differs from the last check point in the paused count alone, and shares the quit's look and
    // time, so the steps between those two records are zero.
    Record end = check;
    end.kind = RecordKind::end;
    end.check.paused += 1;
    records.push_back(end);
    // The two keys at look 0 come before the first pointer record at look 1'000'000'000'000, so
    // the reader must give them the pointer of the header.
    for (Record& r : records) {
        if (r.kind != RecordKind::pointer && r.look < pointer.look) {
            r.pointer = header.pointer;
        }
    }

    recording::MemorySink sink;
    recording::RecordingWriter writer(sink, header);
    for (const Record& r : records) {
        writer.write(r);
    }
    std::istringstream in(sink.bytes());
    recording::RecordingReader reader(in);
    EXPECT_EQ(reader.header().programVersion, "1.6");
    EXPECT_EQ(reader.header().abilities, header.abilities);
    EXPECT_EQ(reader.header().pointer, header.pointer);
    EXPECT_EQ(reader.header().titleFiles, header.titleFiles);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::optional<Record> read = reader.next();
        // Fatal, because the lines after it dereference the record.
        ASSERT_TRUE(read.has_value()) << i;
        EXPECT_EQ(read->kind, records[i].kind) << i;
        EXPECT_EQ(read->look, records[i].look) << i;
        EXPECT_EQ(read->at, records[i].at) << i;
        EXPECT_EQ(read->key, records[i].key) << i;
        EXPECT_EQ(read->pointer, records[i].pointer) << i;
        EXPECT_EQ(read->localTime.seconds, records[i].localTime.seconds) << i;
        EXPECT_EQ(read->check, records[i].check) << i;
        EXPECT_EQ(read->screenChanges, records[i].screenChanges) << i;
    }
    // Running out of records is not enough: cutOff() must be false as well, which tells a
    // recording that reached its end record from one broken off between records.
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_FALSE(reader.cutOff());
}

// The bytes of a file built from a good header and then these record bytes.
std::string withRecords(const std::string& records) {
    return recording::headerBytes(sampleHeader()) + records;
}

std::string bytesOf(const std::function<void(ByteWriter&)>& write) {
    ByteWriter out;
    write(out);
    return out.take();
}

// Supplies the magic and a current format version, so a row spells out only what comes after them.
std::string headerUpTo(const std::function<void(ByteWriter&)>& rest) {
    return bytesOf([&](ByteWriter& out) {
        out.raw(recording::magic);
        out.number(recording::formatVersion);
        rest(out);
    });
}

// The header's fields up to the title files, good ones.
void goodStart(ByteWriter& out) {
    // The byte 7 sets all three abilities (1 + 2 + 4), and the five zeros are the pointer's
    // fields. Reading therefore gets as far as the count of title files, where the rows using this
    // put their damage.
    out.text("1.6");
    out.byte(7);
    for (int i = 0; i < 5; ++i) {
        out.number(0);
    }
}

// The text in says need only occur somewhere in the message, so a row can leave out the wording
// around it.
struct DamagedFile {
    const char* label;
    std::string bytes;
    const char* says; // in the one line of the refusal
};

// Each row is good up to its one fault, or an earlier check would refuse it with other words.
// Bytes holding a NUL are given with their length, as a plain literal would stop there. The later
// format keeps the ten bytes of the magic, "VLORP run" and a line feed, and puts 2 in place of the
// version. A huge claimed length has no bytes behind it, so the limit must refuse it before the
// missing bytes are noticed.
const std::vector<DamagedFile> damagedFiles = {
    {"an empty file", "", "not a VLORP recording"},
    {"a PNG picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a VLORP recording"},
    {"a shell script", "#!/bin/sh\necho VLORP run\n", "not a VLORP recording"},
    {"the magic cut short", "VLORP ru", "not a VLORP recording"},
    {"a later format", headerUpTo([](ByteWriter&) {}).substr(0, 10) + "\x02",
     "format version 2; this VLORP replays version 1"},
    {"a version of eleven groups", std::string("VLORP run\n") + std::string(11, '\xFF'),
     "does not fit in 64 bits"},
    {"a program version claiming a terabyte",
     headerUpTo([](ByteWriter& out) { out.number(std::uint64_t{1} << 40); }),
     "the program's version of 1099511627776 is beyond 64"},
    {"unknown abilities", headerUpTo([](ByteWriter& out) {
         out.text("1.6");
         out.byte(0x80);
     }),
     "unknown bits"},
    {"a pointer far off the screen", headerUpTo([](ByteWriter& out) {
         // A good version, abilities and buttons bring the reader to x, where 40000 is above the
         // 32767 a signed 16-bit coordinate can hold.
         out.text("1.6");
         out.byte(7);
         out.number(0);
         out.signedNumber(40000);
     }),
     "the pointer's x leaves the pointer's range"},
    {"a thousand title files", headerUpTo([](ByteWriter& out) {
         goodStart(out);
         out.number(1000);
     }),
     "the count of title files of 1000 is beyond 8"},
    {"a title file claiming four gigabytes", headerUpTo([](ByteWriter& out) {
         // 1 << 32 is 4294967296. The size is refused by its limit of 65536, with no attempt to
         // read that much.
         goodStart(out);
         out.number(1);
         out.text("demi.hi");
         out.byte(1);
         out.number(std::uint64_t{1} << 32);
     }),
     "a title file's size of 4294967296 is beyond 65536"},
    {"a title file outside the folder", headerUpTo([](ByteWriter& out) {
         goodStart(out);
         out.number(1);
         out.text("../god.hi");
     }),
     "not a plain file name"},
    {"a title file neither there nor missing", headerUpTo([](ByteWriter& out) {
         goodStart(out);
         out.number(1);
         out.text("god.hi");
         out.byte(2);
     }),
     "neither there nor missing"},
    {"a missing title file with bytes", headerUpTo([](ByteWriter& out) {
         // 0 marks the file as missing, yet a text of one byte follows where an empty one belongs.
         goodStart(out);
         out.number(1);
         out.text("god.hi");
         out.byte(0);
         out.text("x");
     }),
     "a missing title file has bytes"},
    {"a header cut inside a title file", headerUpTo([](ByteWriter& out) {
         // A size of 100 is within the limit, but just three bytes follow. A break inside the
         // header is refused outright, unlike one among the records, which still leaves a
         // recording to replay.
         goodStart(out);
         out.number(1);
         out.text("god.hi");
         out.byte(1);
         out.number(100);
         out.raw("\"Ki");
     }),
     "cut off before its first record"},
    {"a record of kind 0", withRecords(std::string(1, '\0')), "a record of unknown kind 0"},
    {"a record of the pointer in full with a pointer's bits", withRecords("\x0F"),
     "a record with unknown bits"},
    {"a key record with a pointer's bits", withRecords(std::string("\x09\0\0xx", 5)),
     "a record with unknown bits"},
    {"a leap of looks beyond any run", withRecords(bytesOf([](ByteWriter& out) {
         out.byte(1);
         out.number(std::uint64_t{1} << 61);
     })),
     "the looks of 2305843009213693952 is beyond"},
    {"an hour of 24", withRecords(bytesOf([](ByteWriter& out) {
         // Kind 3 is a time of day; the two zeros are its steps in look and time, and the hour
         // comes next.
         out.byte(3);
         out.number(0);
         out.number(0);
         out.byte(24);
     })),
     "an hour of 24 is no time of day"},
    {"a pointer moved off its range", withRecords(bytesOf([](ByteWriter& out) {
         // The low three bits hold the kind and the bits above them say which pointer fields
         // change: 2 | (1 << 5) is 0x22. From the header's y of 479 this move would end at -39521,
         // below -32768.
         out.byte(2 | (1 << (3 + 2))); // the pointer's y changes
         out.number(0);
         out.number(0);
         out.signedNumber(-40000);
     })),
     "the pointer's move down leaves the pointer's range"},
    {"a check point with unknown flags", withRecords(bytesOf([](ByteWriter& out) {
         out.byte(4);
         out.number(0);
         out.number(0);
         out.byte(0x20);
     })),
     "a check point has unknown flags"},
    {"bytes after the end", withRecords(bytesOf([](ByteWriter& out) {
         // A complete end record, so the extra bytes are the only thing wrong.
         out.byte(6);
         out.number(0);
         out.number(0);
         out.byte(0); // nothing changed since the check point before
         out.number(0);
         out.raw("more");
     })),
     "bytes follow the end of the recording"},
};

// The refusal has to come from the Replayer's constructor, as no game is run here. A row that is
// accepted is reported without stopping the others.
TEST(RecordingFormatTest, ADamagedFileIsRefusedWithOneLineBeforeTheReplayStarts) {
    for (const DamagedFile& file : damagedFiles) {
        const TemporaryFolder folder;
        GameWorld world;
        std::istringstream in(file.bytes);
        try {
            recording::Replayer replayer(
                world.platform, in,
                {testProgramVersion, titleFilesHere, [&world] { return world.host.now(); }, {}});
            ADD_FAILURE() << file.label << ": accepted";
        } catch (const recording::RecordingError& error) {
            const std::string line = error.what();
            EXPECT_NE(line.find(file.says), std::string::npos) << file.label << ": " << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << file.label << ": " << line;
        }
        // A refused replayer must not stay attached to the platform, where later looks would call
        // an object that no longer exists.
        EXPECT_EQ(world.platform.looks.watcher(), nullptr) << file.label;
    }
}

TEST(RecordingFormatTest, DamageIsPlacedAtTheByteWhereItBegins) {
    const std::string good = recording::headerBytes(sampleHeader());
    // The first five bytes are a whole key record: the kind, two zero steps and the two bytes of
    // the key. The sixth is the bad kind. The length 6 is given because the literal holds zero
    // bytes.
    std::istringstream in(good + std::string("\x01\x00\x00xy\x00", 6));
    try {
        recording::summarizeRecording(in);
        FAIL() << "accepted";
    } catch (const recording::RecordingError& error) {
        // Bytes are counted from 0 at the start of the file, header included, so the bad one is at
        // good.size() + 5: where its own record begins, not where the last good one did.
        EXPECT_EQ(std::string(error.what()), "damaged at byte " + std::to_string(good.size() + 5) +
                                                 ": a record of unknown kind 0");
    }
}

} // namespace
