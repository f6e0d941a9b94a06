/*
 * Tests MouseEmulator's command interface one frame at a time. MakeFrame builds a frame from
 * command code, packet byte, payload and optional sequence number. The emulator checks each frame,
 * applies accepted ones to FirmwareState, logs every frame with its outcome, and answers the next
 * feature read with an acknowledgement. Two parameterised suites give one accepted case per
 * command and one refused frame per rule. The remaining tests cover the checksum, two-packet
 * commands, acknowledgement reads, interface checks, lighting length, factory reset, pairing and
 * the frame log.
 */
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using simtest::Iota;
using simtest::MakeFrame;

class SimMouseEmulator : public simtest::CableMouse {
  protected:
    // Returns true when the request was taken, not when the command was accepted, as the refused
    // suite shows.
    bool Write(const FrameBytes& frame) { return mouse.SetFeature(command, frame); }
    // Gives the acknowledged command code, or 0 when the last frame was refused or its
    // acknowledgement was already read.
    uint8_t Ack() { return simtest::ReadAck(mouse, command); }
    // The log is in send order, so back() is the latest frame, and at least one frame must have
    // been sent.
    FrameOutcome LastOutcome() const { return mouse.Frames().back().outcome; }
};

struct SingleCase {
    const char* name;
    uint8_t code;
    std::vector<uint8_t> payload;
    // read picks out the state fields the command should change, and expected holds their values
    // after the frame.
    std::function<std::vector<uint8_t>(const FirmwareState&)> read;
    std::vector<uint8_t> expected;
};

class SimSingleCommand : public SimMouseEmulator, public testing::WithParamInterface<SingleCase> {};

TEST_P(SimSingleCommand, ChangesItsStateAndIsAcknowledged) {
    const auto& c = GetParam();
    ASSERT_TRUE(Write(MakeFrame(c.code, 0x01, c.payload)));
    EXPECT_EQ(Ack(), c.code);
    EXPECT_EQ(c.read(mouse.Firmware()), c.expected);
    EXPECT_EQ(LastOutcome(), FrameOutcome::Taken);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SimSingleCommand,
    testing::Values(SingleCase{"Colours",
                               0x03,
                               Iota(1, 24),
                               [](const FirmwareState& s) {
                                   // Colours are 8 entries of 3 bytes filled from payload 1..24 in
                                   // order, so entry 0 holds 1 and 3 at its ends and entry 7 holds
                                   // 22 and 24.
                                   return std::vector<uint8_t>{
                                       s.dpiColours[0][0], s.dpiColours[0][2], s.dpiColours[7][0],
                                       s.dpiColours[7][2]};
                               },
                               {1, 3, 22, 24}},
                    SingleCase{"Polling",
                               0x04,
                               {0x12},
                               [](const FirmwareState& s) {
                                   return std::vector<uint8_t>{s.pollingCode};
                               },
                               {0x12}},
                    SingleCase{"LiftOff",
                               0x05,
                               {2},
                               [](const FirmwareState& s) {
                                   return std::vector<uint8_t>{s.liftOff};
                               },
                               {2}},
                    SingleCase{"Lighting",
                               0x06,
                               {0, 5, 0x34, 1},
                               [](const FirmwareState& s) {
                                   // The first payload byte is not compared; the next three set
                                   // effect, levels and direction.
                                   return std::vector<uint8_t>{s.lightingEffect, s.lightingLevels,
                                                               s.lightingDirection};
                               },
                               {5, 0x34, 1}},
                    SingleCase{"Power",
                               0x07,
                               {3, 1, 2},
                               [](const FirmwareState& s) {
                                   return std::vector<uint8_t>(s.power.begin(), s.power.end());
                               },
                               {3, 1, 2}},
                    SingleCase{"Motion",
                               0x08,
                               {1, 0, 1},
                               [](const FirmwareState& s) {
                                   return std::vector<uint8_t>(s.motion.begin(), s.motion.end());
                               },
                               {1, 0, 1}},
                    SingleCase{"Debounce",
                               0x09,
                               {8},
                               [](const FirmwareState& s) {
                                   return std::vector<uint8_t>{s.debounce};
                               },
                               {8}},
                    SingleCase{"Profile",
                               0x0A,
                               {2},
                               [](const FirmwareState& s) {
                                   return std::vector<uint8_t>{s.profile};
                               },
                               {2}},
                    SingleCase{"MacroBegin",
                               0x11,
                               {0xFF},
                               [](const FirmwareState& s) {
                                   // macroBegins counts accepted begins rather than storing the
                                   // payload, so one frame makes it 1.
                                   return std::vector<uint8_t>{static_cast<uint8_t>(s.macroBegins)};
                               },
                               {1}}),
    [](const auto& info) {
        return info.param.name;
    });

struct RefusedCase {
    const char* name;
    FrameBytes frame;
};

class SimRefusedFrame : public SimMouseEmulator, public testing::WithParamInterface<RefusedCase> {};

TEST_P(SimRefusedFrame, ChangesNothingAndIsNotAcknowledged) {
    const FirmwareState before = mouse.Firmware();
    // A refused frame still succeeds as a feature request; the refusal shows only in the
    // acknowledgement and the log.
    EXPECT_TRUE(Write(GetParam().frame));
    EXPECT_EQ(Ack(), 0);
    EXPECT_EQ(LastOutcome(), FrameOutcome::Refused);
    const FirmwareState after = mouse.Firmware();
    EXPECT_EQ(after.profile, before.profile);
    EXPECT_EQ(after.pollingCode, before.pollingCode);
    EXPECT_EQ(after.liftOff, before.liftOff);
    EXPECT_EQ(after.factoryResets, before.factoryResets);
    EXPECT_EQ(after.macroBegins, before.macroBegins);
}

FrameBytes WrongChecksum() {
    FrameBytes f = MakeFrame(0x0A, 0x01, {3});
    // Byte 4 is the checksum, so raising it by one makes it wrong for the rest of the frame.
    ++f[4];
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SimRefusedFrame,
    testing::Values(RefusedCase{"Checksum", WrongChecksum()},
                    RefusedCase{"PollingCode", MakeFrame(0x04, 0x01, {0x13})},
                    RefusedCase{"LiftOffZero", MakeFrame(0x05, 0x01, {0})},
                    RefusedCase{"ProfileFive", MakeFrame(0x0A, 0x01, {5})},
                    RefusedCase{"ResetConstant", MakeFrame(0x0F, 0x01, {0x01})},
                    RefusedCase{"BeginConstant", MakeFrame(0x11, 0x01, {0x00})},
                    RefusedCase{"UnknownCode", MakeFrame(0x0B, 0x01, {1})},
                    RefusedCase{"PacketByte", MakeFrame(0x0A, 0x02, {1})}),
    [](const auto& info) {
        return info.param.name;
    });

TEST_F(SimMouseEmulator, ChecksumIsTheLowByteOfTheSum) {
    // Profile 2 with sequence number 7: 06 0A 07 01 1A 02 and zeros.
    const FrameBytes f = MakeFrame(0x0A, 0x01, {2}, 7);
    EXPECT_EQ(f[4], 0x1A);
    FrameBytes big{};
    big.fill(0xFF);
    // With all 32 bytes at 0xFF, the 31 summed bytes give 7905 = 0x1EE1, and the checksum is the
    // low byte 0xE1.
    EXPECT_EQ(FrameChecksum(big), static_cast<uint8_t>(31 * 0xFF));
}

TEST_F(SimMouseEmulator, ButtonTableIsAssembledFromBothPackets) {
    const auto table = Iota(0, 48);
    // The 48 bytes for 16 buttons of 3 bytes are split 27 and 21: 9 buttons in the packet marked
    // 0x02 and 7 in the one marked 0x12.
    ASSERT_TRUE(Write(MakeFrame(0x01, 0x02, {table.begin(), table.begin() + 27})));
    EXPECT_EQ(Ack(), 0x01);
    // The first packet is acknowledged but held back; the table is applied only when the second
    // arrives.
    EXPECT_EQ(mouse.Firmware().buttons[1][0], 0) << "nothing applied before the second packet";
    ASSERT_TRUE(Write(MakeFrame(0x01, 0x12, {table.begin() + 27, table.end()}, 2)));
    EXPECT_EQ(Ack(), 0x01);
    const auto buttons = mouse.Firmware().buttons;
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(buttons[i],
                  (std::array<uint8_t, 3>{uint8_t(3 * i), uint8_t(3 * i + 1), uint8_t(3 * i + 2)}))
            << i;
}

TEST_F(SimMouseEmulator, DpiLevelsTakeXFromTheFirstPacketAndYFromTheSecond) {
    // The layout is level, flags, then six little-endian 16-bit values, so 0x60, 0x01 gives 0x160.
    std::vector<uint8_t> x{3,    0x3F, 0x10, 0x00, 0x20, 0x00, 0x30,
                           0x00, 0x40, 0x00, 0x50, 0x00, 0x60, 0x01};
    std::vector<uint8_t> y = x;
    y[2] = 0x11;
    y[13] = 0x02;
    // The second packet repeats level and flags but changes values to 0x11 first and 0x0260 last,
    // which appear only in dpiY.
    ASSERT_TRUE(Write(MakeFrame(0x02, 0x02, x)));
    ASSERT_TRUE(Write(MakeFrame(0x02, 0x12, y)));
    const FirmwareState s = mouse.Firmware();
    EXPECT_EQ(s.dpiLevel, 3);
    EXPECT_EQ(s.dpiFlags, 0x3F);
    EXPECT_EQ(s.dpiX, (std::array<uint16_t, 6>{0x10, 0x20, 0x30, 0x40, 0x50, 0x160}));
    EXPECT_EQ(s.dpiY, (std::array<uint16_t, 6>{0x11, 0x20, 0x30, 0x40, 0x50, 0x260}));
}

TEST_F(SimMouseEmulator, TwoPacketCommandsRefuseBrokenSequences) {
    // A second packet alone, heads that differ, and a first packet cut off by another command.
    EXPECT_TRUE(Write(MakeFrame(0x01, 0x12, Iota(1, 21))));
    // A packet marked 0x12 with no pending first packet is refused.
    EXPECT_EQ(Ack(), 0);
    Write(MakeFrame(0x02, 0x02, {1, 0x3F}));
    Write(MakeFrame(0x02, 0x12, {2, 0x3F}));
    // The two DPI packets differ in their level byte (1 and 2), so they do not assemble and
    // neither is applied.
    EXPECT_EQ(Ack(), 0);
    Write(MakeFrame(0x01, 0x02, Iota(1, 27)));
    // Another command between the two packets drops the pending buttons packet, but is itself
    // taken, so debounce ends at 4.
    Write(MakeFrame(0x09, 0x01, {4}));
    Write(MakeFrame(0x01, 0x12, Iota(1, 21)));
    EXPECT_EQ(Ack(), 0);
    EXPECT_EQ(mouse.Firmware().buttons[0], (std::array<uint8_t, 3>{}));
    EXPECT_EQ(mouse.Firmware().dpiLevel, 0);
    EXPECT_EQ(mouse.Firmware().debounce, 4);
}

TEST_F(SimMouseEmulator, ARepeatedFirstPacketAfterABadSecondStillAssembles) {
    Write(MakeFrame(0x01, 0x02, Iota(0, 27)));
    FrameBytes second = MakeFrame(0x01, 0x12, Iota(27, 21));
    // A bad checksum refuses this second packet only. The pending first packet stays, so a correct
    // second one still completes the table, ending at 47 for button 15.
    ++second[4];
    Write(second);
    EXPECT_EQ(Ack(), 0);
    Write(MakeFrame(0x01, 0x12, Iota(27, 21)));
    EXPECT_EQ(Ack(), 0x01);
    EXPECT_EQ(mouse.Firmware().buttons[15][2], 47);
}

TEST_F(SimMouseEmulator, AcknowledgementAnswersOnlyTheNextRead) {
    Write(MakeFrame(0x09, 0x01, {2}, 0x33));
    const auto reply = mouse.GetFeature(command, kCommandReport, kFrameLength);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->size(), kFrameLength);
    EXPECT_EQ((*reply)[0], kCommandReport);
    EXPECT_EQ((*reply)[1], 0x09);
    EXPECT_EQ((*reply)[2], 0x33);
    // The first read consumes the acknowledgement, whose byte 2 echoes sequence number 0x33.
    EXPECT_EQ(Ack(), 0) << "a second read without a frame is not acknowledged";
}

TEST_F(SimMouseEmulator, FeatureRequestsOutsideTheCommandInterfaceFail) {
    const uint16_t status = *mouse.StatusInterface(MouseConnection::Cable);
    // These requests fail outright: the status interface, a report id other than kCommandReport, a
    // zero length, unknown interface 999, and a frame one byte short.
    EXPECT_FALSE(mouse.SetFeature(status, MakeFrame(0x09, 0x01, {2})));
    EXPECT_FALSE(mouse.GetFeature(status, kCommandReport, kFrameLength));
    EXPECT_FALSE(mouse.GetFeature(command, 0x07, kFrameLength));
    EXPECT_FALSE(mouse.GetFeature(command, kCommandReport, 0));
    EXPECT_FALSE(mouse.SetFeature(999, MakeFrame(0x09, 0x01, {2})));
    const FrameBytes f = MakeFrame(0x09, 0x01, {2});
    EXPECT_FALSE(mouse.SetFeature(command, std::span(f).first(31)));
    // The short frame fails as a request yet still enters the log as refused.
    EXPECT_EQ(LastOutcome(), FrameOutcome::Refused);
}

TEST_F(SimMouseEmulator, LightingIsTakenAsThirtyThreeBytes) {
    const FrameBytes f = MakeFrame(0x06, 0x01, {0, 7, 0x45, 2});
    std::vector<uint8_t> written(f.begin(), f.end());
    // One trailing zero makes 33 bytes, which lighting accepts and logs in full.
    written.push_back(0);
    ASSERT_TRUE(mouse.SetFeature(command, written));
    EXPECT_EQ(Ack(), 0x06);
    EXPECT_EQ(mouse.Firmware().lightingEffect, 7);
    EXPECT_EQ(mouse.Frames().back().bytes.size(), 33u);
}

TEST_F(SimMouseEmulator, FactoryResetRestoresDefaultsAndCounts) {
    Write(MakeFrame(0x09, 0x01, {9}));
    Write(MakeFrame(0x0A, 0x01, {4}));
    Write(MakeFrame(0x0F, 0x01, {0xFF}));
    EXPECT_EQ(Ack(), 0x0F);
    const FirmwareState s = mouse.Firmware();
    EXPECT_EQ(s.debounce, 0);
    EXPECT_EQ(s.profile, 0);
    // Reset returns debounce and profile to 0, but its own counter survives the reset.
    EXPECT_EQ(s.factoryResets, 1u);
}

TEST_F(SimMouseEmulator, PairingIsTakenOnTheReceiverOnly) {
    std::vector<uint8_t> pairing{kPairingReport, kPairingCode, 0, 0, 0, 0, 0, 0};
    // The pairing request fails on the cable's command interface and is taken only on the
    // receiver's.
    EXPECT_FALSE(mouse.SetFeature(command, pairing));
    mouse.Plug(MouseConnection::Receiver);
    const uint16_t receiver = *mouse.CommandInterface(MouseConnection::Receiver);
    EXPECT_TRUE(mouse.SetFeature(receiver, pairing));
    EXPECT_EQ(mouse.Firmware().pairingRequests, 1u);
    EXPECT_EQ(FormatFrame(mouse.Frames().back()), "RequestPairing BC 03 00 00 00 00 00 00");
}

TEST_F(SimMouseEmulator, FramesAreLoggedWithNameAndOutcome) {
    Write(MakeFrame(0x0A, 0x01, {2}, 7));
    Write(WrongChecksum());
    const auto frames = mouse.Frames();
    ASSERT_EQ(frames.size(), 2u);
    // The log line is the command name followed by all 32 bytes in hex: these 6 and 26 zeros.
    std::string expected = "SwitchProfile 06 0A 07 01 1A 02";
    for (int i = 0; i < 26; ++i)
        expected += " 00";
    EXPECT_EQ(FormatFrame(frames[0]), expected);
    // A refused frame's line ends with the reason for the refusal.
    EXPECT_TRUE(FormatFrame(frames[1]).ends_with("(refused: checksum)"));
    // Each log entry records the connection the frame came through.
    EXPECT_EQ(frames[0].kind, MouseConnection::Cable);
    mouse.ClearFrames();
    EXPECT_TRUE(mouse.Frames().empty());
}

} // namespace
