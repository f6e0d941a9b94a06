/*
 * Exercises the emulator's fault injection and the interface bookkeeping around it, on the
 * CableMouse fixture, which plugs the cable and records attach, detach and input events. Most
 * tests push frames through Send and judge the mouse by byte 1 of the acknowledgement: the command
 * code when a frame is taken, 0 when it is not, and 0xEE when the write or the read fails. A fault
 * is always armed before the frames meant to trigger it. The macro tests build upload frames with
 * Chunk and then inspect the result through Firmware().
 */
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using simtest::Iota;
using simtest::MakeFrame;

// Adds Send, bound to the cable command interface id that SetUp stores in `command`.
class SimMouseFault : public simtest::CableMouse {
  protected:
    // Returns 0xEE if SetFeature or the acknowledgement read fails, otherwise byte 1 of the reply.
    uint8_t Send(const FrameBytes& frame) { return simtest::SendFrame(mouse, command, frame); }
};

// One cable plug attaches three interfaces, all with vendor 0x04F3, product 0x026E and an empty
// path. They are listed as the command interface (usage page 0x000A, feature length at least 33),
// then the status interface (32-byte input), then a third one on usage page 0x0001 with 8-byte
// input.
TEST_F(SimMouseFault, PluggedKindPresentsCommandStatusAndIgnoredInterface) {
    ASSERT_EQ(events.attached.size(), 3u);
    const auto list = mouse.Interfaces();
    ASSERT_EQ(list.size(), 3u);
    for (const auto& i : list) {
        EXPECT_EQ(i.info.vendor, 0x04F3);
        EXPECT_EQ(i.info.product, 0x026E);
        EXPECT_TRUE(i.info.path.empty());
    }
    EXPECT_EQ(list[0].id, command);
    EXPECT_EQ(list[0].info.usagePage, 0x000A);
    EXPECT_GE(list[0].info.featureReportLength, 33);
    EXPECT_NE(list[0].info.inputReportLength, 32);
    EXPECT_EQ(list[1].id, *mouse.StatusInterface(MouseConnection::Cable));
    EXPECT_EQ(list[1].info.inputReportLength, 32);
    EXPECT_NE(list[1].info.usagePage, 0x000A);
    EXPECT_EQ(list[2].info.usagePage, 0x0001);
    EXPECT_EQ(list[2].info.inputReportLength, 8);
}

// Plugging the cable again is refused. BLE adds three interfaces, unplugging the cable detaches
// its three, and replugging attaches three new ids. That makes 3 + 3 + 3 = 9 attach events with 9
// distinct ids, so an id is never handed out twice.
TEST_F(SimMouseFault, IdsAreNeverReusedAndStayAscending) {
    EXPECT_FALSE(mouse.Plug(MouseConnection::Cable));
    ASSERT_TRUE(mouse.Plug(MouseConnection::Ble));
    ASSERT_TRUE(mouse.Unplug(MouseConnection::Cable));
    EXPECT_FALSE(mouse.Unplug(MouseConnection::Cable));
    EXPECT_EQ(events.detached.size(), 3u);
    EXPECT_FALSE(mouse.IsPlugged(MouseConnection::Cable));
    EXPECT_FALSE(mouse.CommandInterface(MouseConnection::Cable));
    ASSERT_TRUE(mouse.Plug(MouseConnection::Cable));
    std::set<uint16_t> ids;
    for (const auto& i : events.attached)
        ids.insert(i.id);
    EXPECT_EQ(events.attached.size(), 9u);
    EXPECT_EQ(ids.size(), 9u);
    const auto list = mouse.Interfaces();
    ASSERT_EQ(list.size(), 6u);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](auto& a, auto& b) {
        return a.id < b.id;
    }));
    // The lowest id now belongs to BLE, whose interfaces were attached before the cable came back,
    // so its product differs from the cable's 0x026E.
    EXPECT_EQ(list[0].info.product, 0x026D);
    // `command` still holds the id from the first cable plug.
    EXPECT_FALSE(mouse.SetFeature(command, MakeFrame(0x09, 0x01, {1})))
        << "the old command interface is gone";
}

// NakFrames(2) drops the next two frames with ack byte 0 and leaves debounce at 0. The third frame
// is acknowledged with 0x09 and sets debounce to 3. The frame log marks the first one
// Unacknowledged.
TEST_F(SimMouseFault, NakDropsTheNextFramesThenAcknowledgesAgain) {
    mouse.NakFrames(2);
    EXPECT_EQ(Send(MakeFrame(0x09, 0x01, {1})), 0);
    EXPECT_EQ(Send(MakeFrame(0x09, 0x01, {2})), 0);
    EXPECT_EQ(mouse.Firmware().debounce, 0) << "dropped frames are not applied";
    EXPECT_EQ(Send(MakeFrame(0x09, 0x01, {3})), 0x09);
    EXPECT_EQ(mouse.Firmware().debounce, 3);
    EXPECT_EQ(mouse.Frames()[0].outcome, FrameOutcome::Unacknowledged);
}

// NakAll drops any number of frames, six here, until NakFrames(0) turns it off.
TEST_F(SimMouseFault, NakAllLastsUntilNakZero) {
    mouse.NakAll();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Send(MakeFrame(0x09, 0x01, {1})), 0);
    mouse.NakFrames(0);
    EXPECT_EQ(Send(MakeFrame(0x09, 0x01, {1})), 0x09);
}

// Only the next acknowledgement read fails (0xEE). The following send is acknowledged normally.
TEST_F(SimMouseFault, FailedReadIsOneShot) {
    mouse.FailNextGetFeature();
    EXPECT_EQ(Send(MakeFrame(0x09, 0x01, {1})), 0xEE);
    EXPECT_EQ(Send(MakeFrame(0x09, 0x01, {1})), 0x09);
}

// onStatus says whether the report should arrive on the status interface or the extra one. length
// is the expected report size.
struct GarbageCase {
    const char* name;
    MouseEmulator::Garbage kind;
    bool onStatus;
    size_t length;
};

class SimMouseGarbage : public SimMouseFault, public testing::WithParamInterface<GarbageCase> {};

// Each garbage kind emits exactly one input report. A report on the status interface must never be
// both 32 bytes long and start with 0x04, which is the shape every status report in the status
// tests has.
TEST_P(SimMouseGarbage, SendsItsReportOnItsInterface) {
    const auto& c = GetParam();
    mouse.SendGarbage(c.kind);
    ASSERT_EQ(events.inputs.size(), 1u);
    const auto& [id, report] = events.inputs[0];
    EXPECT_EQ(id, c.onStatus ? *mouse.StatusInterface(MouseConnection::Cable)
                             : *mouse.ExtraInterface(MouseConnection::Cable));
    EXPECT_EQ(report.size(), c.length);
    const bool validStatus = report.size() == 32 && report[0] == 0x04;
    EXPECT_FALSE(validStatus && c.onStatus);
}

// Random and WrongId send 32 bytes and Short sends 6, all on the status interface. Foreign sends 8
// bytes on the extra interface, the same length as that interface's input reports.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SimMouseGarbage,
    testing::Values(GarbageCase{"Random", MouseEmulator::Garbage::Random, true, 32},
                    GarbageCase{"WrongId", MouseEmulator::Garbage::WrongId, true, 32},
                    GarbageCase{"Short", MouseEmulator::Garbage::Short, true, 6},
                    GarbageCase{"Foreign", MouseEmulator::Garbage::Foreign, false, 8}),
    [](const auto& info) {
        return info.param.name;
    });

// Two default-built emulators produce the same sequence of random reports and the same interface
// ids. The random garbage therefore depends only on construction, and byte 0 of each report is
// never 0x04.
TEST_F(SimMouseFault, RandomGarbageFollowsTheSeed) {
    MouseEmulator other;
    simtest::EventRecorder otherEvents;
    other.SetEvents(otherEvents.Events());
    other.Plug(MouseConnection::Cable);
    for (int i = 0; i < 8; ++i) {
        mouse.SendGarbage(MouseEmulator::Garbage::Random);
        other.SendGarbage(MouseEmulator::Garbage::Random);
        EXPECT_NE(events.inputs.back().second[0], 0x04);
    }
    EXPECT_EQ(events.inputs, otherEvents.inputs);
}

// One macro step chunk: chunk `index` of `count` for `slot`, carrying `data`.
FrameBytes Chunk(uint8_t index, uint8_t count, uint8_t slot, std::vector<uint8_t> data) {
    // Byte 0 counts the data plus the slot byte: 25 steps give 26, and an empty macro gives 1.
    std::vector<uint8_t> payload{static_cast<uint8_t>(data.size() + 1), slot};
    payload.insert(payload.end(), data.begin(), data.end());
    // The packet byte holds the index in its high nibble and the count in its low nibble, so chunk
    // 2 of 4 is 2 * 16 + 4 = 0x24. Both values must stay below 16.
    return MakeFrame(0x10, static_cast<uint8_t>(index * 16 + count), payload);
}

// After the 0x11 begin frame, 90 steps go to slot 1 in four chunks of 25, 25, 25 and 15. Slot 2
// gets an empty macro and slot 3 is never written.
TEST_F(SimMouseFault, MacroMemoryHoldsTheChunksInOrder) {
    const auto steps = Iota(0, 90);
    ASSERT_EQ(Send(MakeFrame(0x11, 0x01, {0xFF})), 0x11);
    for (uint8_t i = 0; i < 4; ++i) {
        const size_t from = i * 25u;
        // Clamps the last chunk to steps 75..89.
        const size_t to = std::min<size_t>(from + 25, steps.size());
        // The unary plus prints the index as a number rather than as a character.
        EXPECT_EQ(Send(Chunk(i, 4, 1, {steps.begin() + from, steps.begin() + to})), 0x10) << +i;
    }
    EXPECT_EQ(Send(Chunk(0, 1, 2, {})), 0x10) << "an empty macro is one chunk of length 1";
    const FirmwareState s = mouse.Firmware();
    EXPECT_EQ(s.macros[1].steps, steps);
    EXPECT_EQ(s.macros[1].chunkCount, 4);
    EXPECT_EQ(s.macros[1].chunksReceived, 4);
    EXPECT_TRUE(s.macros[2].written);
    EXPECT_TRUE(s.macros[2].steps.empty());
    EXPECT_FALSE(s.macros[3].written);
}

// Resending chunk 0 restarts the slot, and resending chunk 1 replaces it rather than appending, so
// the slot ends with exactly 28 steps. The later 0x11 frame erases slot 1, and macroBegins counts
// 1 because the chunks alone never counted as a begin.
TEST_F(SimMouseFault, MacroBeginErasesAndRepeatsRewrite) {
    Send(Chunk(0, 2, 1, Iota(0, 25)));
    Send(Chunk(0, 2, 1, Iota(0, 25)));
    Send(Chunk(1, 2, 1, Iota(25, 3)));
    Send(Chunk(1, 2, 1, Iota(25, 3)));
    EXPECT_EQ(mouse.Firmware().macros[1].steps, Iota(0, 28));
    Send(MakeFrame(0x11, 0x01, {0xFF}));
    EXPECT_FALSE(mouse.Firmware().macros[1].written);
    EXPECT_EQ(mouse.Firmware().macroBegins, 1u);
}

// Every refused chunk is answered with ack byte 0. A chunk needs chunk 0 before it, a slot between
// 1 and 15, and an index below the count.
TEST_F(SimMouseFault, MacroChunksOutOfOrderOrOutOfRangeAreRefused) {
    EXPECT_EQ(Send(Chunk(1, 2, 1, Iota(0, 3))), 0) << "no chunk 0 before it";
    EXPECT_EQ(Send(Chunk(0, 1, 0, Iota(0, 3))), 0) << "slot 0";
    EXPECT_EQ(Send(Chunk(0, 1, 16, Iota(0, 3))), 0) << "slot 16";
    EXPECT_EQ(Send(Chunk(2, 2, 1, Iota(0, 3))), 0) << "index past the count";
    FrameBytes tooLong = Chunk(0, 1, 1, Iota(0, 25));
    // The length byte now claims 26 steps, which together with the slot byte and the length byte
    // itself exceeds the 27 payload bytes a frame holds.
    tooLong[5] = 27;
    // Recomputing the checksum over the edited frame leaves the length as the only thing wrong.
    tooLong[4] = FrameChecksum(tooLong);
    EXPECT_EQ(Send(tooLong), 0);
    EXPECT_FALSE(mouse.Firmware().macros[1].written);
}

// The cable is unplugged right after chunk 2 of 3 is taken and before its acknowledgement is read.
// Steps 0..49 are kept, all three interfaces detach, and any read or write on the old id fails.
TEST_F(SimMouseFault, UnplugsInTheMiddleOfAMacroUpload) {
    mouse.UnplugDuringMacroUpload(MouseConnection::Cable, 2);
    Send(MakeFrame(0x11, 0x01, {0xFF}));
    EXPECT_EQ(Send(Chunk(0, 3, 1, Iota(0, 25))), 0x10);
    EXPECT_TRUE(mouse.IsPlugged(MouseConnection::Cable));
    EXPECT_TRUE(mouse.SetFeature(command, Chunk(1, 3, 1, Iota(25, 25))));
    EXPECT_FALSE(mouse.IsPlugged(MouseConnection::Cable));
    EXPECT_EQ(events.detached.size(), 3u);
    EXPECT_FALSE(mouse.GetFeature(command, kCommandReport, kFrameLength));
    EXPECT_FALSE(mouse.SetFeature(command, Chunk(2, 3, 1, Iota(50, 5))));
    EXPECT_EQ(mouse.Firmware().macros[1].steps, Iota(0, 50));
    mouse.Plug(MouseConnection::Cable);
    EXPECT_TRUE(mouse.IsPlugged(MouseConnection::Cable)) << "the fault fires once";
    // Replugging assigns new ids, so the command id has to be fetched again.
    command = *mouse.CommandInterface(MouseConnection::Cable);
    EXPECT_EQ(Send(Chunk(0, 1, 1, Iota(0, 3))), 0x10);
    EXPECT_TRUE(mouse.IsPlugged(MouseConnection::Cable));
}

// GoSilent hangs only the command interface, while the status interface still answers and the
// interfaces stay attached. A DPI change made while silent is kept without a report, and ComeBack
// announces it with one status report carrying level 3 in byte 2.
TEST_F(SimMouseFault, SilentMouseTakesOpensButAnswersNothingUntilItComesBack) {
    const uint16_t status = *mouse.StatusInterface(MouseConnection::Cable);
    mouse.GoSilent();
    EXPECT_FALSE(mouse.Answers(command));
    EXPECT_TRUE(mouse.Answers(status)) << "only the command interface hangs";
    mouse.SetDpiLevel(3);
    EXPECT_TRUE(events.inputs.empty()) << "a hung mouse reports nothing";
    EXPECT_EQ(mouse.Interfaces().size(), 3u) << "it stays plugged";
    mouse.ComeBack();
    EXPECT_TRUE(mouse.Answers(command));
    ASSERT_EQ(events.inputs.size(), 1u) << "coming back is announced";
    EXPECT_EQ(events.inputs[0].first, status);
    EXPECT_EQ(events.inputs[0].second[2], 3);
    EXPECT_EQ(Send(MakeFrame(0x09, 0x01, {4})), 0x09);
}

// The mouse goes silent right after taking chunk 2, before its acknowledgement is read, but the
// chunk's steps are already stored. After ComeBack, chunk 3 is acknowledged and silence does not
// return.
TEST_F(SimMouseFault, GoesSilentAfterTakingTheNamedMacroChunk) {
    mouse.GoSilentDuringMacroUpload(2);
    Send(MakeFrame(0x11, 0x01, {0xFF}));
    EXPECT_EQ(Send(Chunk(0, 3, 1, Iota(0, 25))), 0x10);
    EXPECT_TRUE(mouse.Answers(command));
    EXPECT_TRUE(mouse.SetFeature(command, Chunk(1, 3, 1, Iota(25, 25))));
    EXPECT_FALSE(mouse.Answers(command)) << "silent before its answer is read";
    EXPECT_EQ(mouse.Firmware().macros[1].steps, Iota(0, 50)) << "the chunk itself was taken";
    mouse.ComeBack();
    EXPECT_EQ(Send(Chunk(2, 3, 1, Iota(50, 5))), 0x10);
    EXPECT_TRUE(mouse.Answers(command)) << "the fault fires once";
}

} // namespace
