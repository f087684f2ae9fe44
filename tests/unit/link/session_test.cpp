/*
 * Tests DirectSession, which finds an instrument cable through a lookup callback, opens and sets
 * up its port, sends a command line, waits for the CR-terminated reply, and closes the port after
 * a stretch without traffic. Everything runs on a virtual clock: a desk delivers 100 ms ticks and
 * pumps messages, and a scripted device answers each written line with timed replies. The lookup
 * callback maps USB product ids to COM numbers and counts its calls, so tests can see when the
 * cable is looked up again. Idle time is counted in ticks.
 */
#include "link/session.h"

#include <gtest/gtest.h>

#include <map>

#include "instruments/family_b/cable.h"
#include "instruments/family_c/cable.h"
#include "link/line_log.h"
#include "support/recording_log.h"
#include "support/scripted_device.h"
#include "support/virtual_clock.h"
#include "support/virtual_desk.h"
#include "unit/family_b/model_device.h"

namespace zemat {
namespace {

using testing::RecordingLog;
using testing::ScriptedDevice;
using testing::ScriptedReply;
using testing::VirtualClock;
using testing::VirtualDesk;

// The cables the window gives the session: family B's first.
const std::vector<SessionCable> kCables = {family_b::kCable, family_c::kCable};

// One session over a scripted device; `cables` maps a USB product id to the COM number the
// registry lookup reports for it.
class SessionTest : public ::testing::Test {
 protected:
  SessionTest() {
    desk.AttachTicks(&ticks);
    desk.AddDevice(&device);
  }

  // A refusal predicate wraps the device's transport, so any line setup for which it returns true
  // is refused; without a predicate, the device's own transport is used. Each call builds a new
  // session in place of the previous one.
  DirectSession& Session(std::function<bool(const Dcb&)> refuseSetup = {}) {
    auto transport = device.MakeTransport();
    if (refuseSetup)
      transport = std::make_unique<testing::RefusingSetupTransport>(std::move(transport), std::move(refuseSetup));
    session = std::make_unique<DirectSession>(desk, ticks, clock, std::move(transport),
                                              [this](const std::string& vendor, const std::string& product,
                                                     const std::string& instance) {
                                                ++lookups;
                                                // Only vendor 10C4 with instance 0001 finds a cable.
                                                // The product id then picks the COM number, and 0
                                                // means not found.
                                                if (vendor != "10C4" || instance != "0001") return 0;
                                                auto it = cables.find(product);
                                                return it == cables.end() ? 0 : it->second;
                                              });
    // Family B's cable comes first in this list, and the open tries it first.
    session->SetCables(kCables);
    return *session;
  }

  // Lets at least `ms` of virtual time pass with nothing to read, as the window's event loop
  // would (it may run on to the next 100 ms tick).
  void IdleFor(int64_t ms) {
    const int64_t until = clock.NowMs() + ms;
    while (clock.NowMs() < until) desk.ProcessMessages(kNoWaitHandle);
  }

  void AnswerEveryLineWith(std::string reply, int64_t delayMs = 0) {
    // Every line written gets the same reply, delayMs after the write.
    device.onLine = [reply, delayMs](const std::string&) { return std::vector<ScriptedReply>{{reply, delayMs}}; };
  }

  VirtualClock clock;
  VirtualDesk desk{clock};
  TickHub ticks;
  ScriptedDevice device{clock};
  // By default only the family B product 830F is plugged in, on COM 5.
  std::map<std::string, int> cables{{"830F", 5}};
  int lookups = 0;
  std::unique_ptr<DirectSession> session;
};

TEST_F(SessionTest, OpensTheFamilyBCableAt9600WithDtrAndRtsRaised) {
  DirectSession& s = Session();
  s.SessionOpen();
  ASSERT_TRUE(s.Port().Active());
  EXPECT_EQ(s.InstrumentKind, 2);
  EXPECT_EQ(s.SessionPort, 5);
  EXPECT_EQ(device.lastOpenedPort, 5);
  EXPECT_EQ(device.appliedLines.front().baudRate, 9600u);
  EXPECT_EQ(s.Port().ControlBlock().flags, 0x1011u);
  // The two 60 ms pauses come from raising DTR and RTS after the setup.
  EXPECT_EQ(clock.pauses, (std::vector<int64_t>{60, 60}));
  // 100 ticks of 100 ms give a freshly opened port 10 s before it closes.
  EXPECT_EQ(s.IdleTicks.Value(), 100);
  EXPECT_TRUE(desk.errors.empty());
}

TEST_F(SessionTest, ChoosesTheCableFamilyBFirst) {
  const struct {
    const char* name;
    int bPort, cPort;
    bool bOpens;
    int kind, port;
    uint32_t speed;
  } cases[] = {
      {"both cables", 5, 6, true, 2, 5, 9600},
      {"only family C", 0, 6, true, 3, 6, 115200},
      {"family B port busy", 5, 6, false, 3, 6, 115200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own device, so earlier cases' setups do not show in appliedLines.
    ScriptedDevice fresh(clock);
    cables = {};
    if (c.bPort) cables["830F"] = c.bPort;
    if (c.cPort) cables["8310"] = c.cPort;
    // -1 matches no port, so every port exists when family B should open. Otherwise family B's
    // port reports as missing, and the session falls back to family C at 115200.
    const int busy = c.bOpens ? -1 : c.bPort;
    fresh.portExists = [busy](int n) { return n != busy; };
    // This lookup ignores vendor and instance and answers from the product id alone.
    DirectSession s(desk, ticks, clock, fresh.MakeTransport(), [this](auto&, auto& product, auto&) {
      auto it = cables.find(product);
      return it == cables.end() ? 0 : it->second;
    });
    s.SetCables(kCables);
    s.SessionOpen();
    EXPECT_TRUE(s.Port().Active());
    EXPECT_EQ(s.InstrumentKind, c.kind);
    EXPECT_EQ(s.SessionPort, c.port);
    EXPECT_EQ(fresh.appliedLines.back().baudRate, c.speed);
    EXPECT_FALSE(s.SessionError);
  }
  EXPECT_TRUE(desk.errors.empty());
}

TEST_F(SessionTest, ReportsWhenNoCablePortCanBeUsed) {
  const struct {
    const char* name;
    std::map<std::string, int> cables;
    bool refuseSetup;
    std::vector<std::string> errors;
  } cases[] = {
      {"no cable registered", {}, false, {"Instrument not found"}},
      {"family B port cannot be opened", {{"830F", 99}}, false, {"Instrument not found"}},
      {"family B setup refused", {{"830F", 5}, {"8310", 6}}, true, {"Init Error", "Instrument not found"}},
      {"family C setup refused", {{"8310", 6}}, true, {"Init Error comport 6", "Instrument not found"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desk.errors.clear();
    cables = c.cables;
    // COM 99 does not exist, so the second case's cable points at a port that cannot be opened.
    device.portExists = [](int n) { return n != 99; };
    // This predicate returns true for every block, so every setup fails.
    DirectSession& s = Session(c.refuseSetup ? std::function<bool(const Dcb&)>([](const Dcb&) { return true; })
                                             : std::function<bool(const Dcb&)>());
    s.SessionOpen();
    EXPECT_FALSE(s.Port().Active());
    EXPECT_TRUE(s.SessionError);
    EXPECT_EQ(s.InstrumentKind, 0);
    // The whole error list must match. A refused setup reports Init Error before the final
    // Instrument not found, and in the family C case it also names the port.
    EXPECT_EQ(desk.errors, c.errors);
    EXPECT_FALSE(device.isOpen) << "a refused port is released";
  }
}

TEST_F(SessionTest, ExchangeSendsTheCommandWithCrAndReturnsTheLineBeforeCr) {
  DirectSession& s = Session();
  AnswerEveryLineWith("RZ470\r");
  s.SessionExchange("R001");
  // The session appends the CR; written holds every byte sent so far.
  EXPECT_EQ(device.written, "R001\r");
  EXPECT_EQ(s.SessionReply, "RZ470");
  EXPECT_FALSE(s.SessionError);
  EXPECT_EQ(s.IdleTicks.Value(), 100) << "the exchange opened the port, which gives it 10 s";

  s.SessionExchange("");
  EXPECT_EQ(device.written, "R001\r\r") << "an empty command is a lone CR";
  EXPECT_EQ(s.SessionReply, "RZ470");
  // An exchange on a port that is already open sets the idle count to 10 ticks, which is 1 s.
  EXPECT_EQ(s.IdleTicks.Value(), 10);
}

TEST_F(SessionTest, ReplyArrivingInTwoBurstsIsJoined) {
  DirectSession& s = Session();
  device.onLine = [](const std::string&) {
    // The reply is complete only at the CR, so bursts delayed by 50 and 350 ms are joined.
    return std::vector<ScriptedReply>{{"12;Gas", 50}, {"olio\r", 350}};
  };
  s.SessionExchange("R40101");
  EXPECT_EQ(s.SessionReply, "12;Gasolio");
  EXPECT_FALSE(s.SessionError);
}

TEST_F(SessionTest, BytesAfterTheCarriageReturnWaitForTheNextExchange) {
  DirectSession& s = Session();
  // Only the first CR ends a reply; C stays queued for the next exchange.
  AnswerEveryLineWith("A\nB\rC\r");
  s.SessionExchange("R001");
  EXPECT_EQ(s.SessionReply, "A\nB") << "a line feed is part of the reply";
  s.SessionExchange("R001");
  EXPECT_EQ(s.SessionReply, "C");
}

TEST_F(SessionTest, TimeOutAfterFiveSecondsMakesTheErrorSticky) {
  DirectSession& s = Session();
  s.SessionExchange("R001");
  EXPECT_TRUE(s.SessionError);
  EXPECT_EQ(s.SessionReply, "");
  // The wait ends at about 5000 ms of virtual time; the check allows 100 ms either side.
  EXPECT_GE(clock.NowMs(), 4900);
  EXPECT_LE(clock.NowMs(), 5100);
  EXPECT_TRUE(desk.errors.empty()) << "the family operation reports it";

  AnswerEveryLineWith("late\r");
  const int64_t before = clock.NowMs();
  s.SessionExchange("R004");
  EXPECT_TRUE(s.SessionError);
  EXPECT_EQ(s.SessionReply, "");
  EXPECT_EQ(device.written, "R001\r") << "nothing is sent while the error stands";
  // While the error stands, an exchange takes no virtual time at all.
  EXPECT_EQ(clock.NowMs(), before);
}

TEST_F(SessionTest, SlowReplyWithinFiveSecondsKeepsItsPort) {
  DirectSession& s = Session();
  s.SessionOpen();
  // Every delay, up to 4800 ms, stays inside the 5 s limit.
  for (int64_t delay : {1500, 3000, 4800}) {
    SCOPED_TRACE(delay);
    AnswerEveryLineWith("slow\r", delay);
    s.SessionExchange("R302");
    EXPECT_FALSE(s.SessionError);
    EXPECT_EQ(s.SessionReply, "slow");
    EXPECT_TRUE(s.Port().Active());
  }
  // All three exchanges reused the single open.
  EXPECT_EQ(device.opens, 1);
  // Once the reply is in, the port is idle and closes after its second.
  IdleFor(800);
  EXPECT_TRUE(s.Port().Active());
  // 800 + 300 = 1100 ms of idle time, which passes the 1 s set by the last exchange.
  IdleFor(300);
  EXPECT_FALSE(s.Port().Active());
}

TEST_F(SessionTest, IdlePortClosesAfterOneSecondAndTheNextExchangeReopensIt) {
  DirectSession& s = Session();
  AnswerEveryLineWith("x\r");
  s.SessionExchange("R001");
  s.SessionExchange("R001");  // on the open port: 1 s from now
  IdleFor(1500);
  EXPECT_FALSE(s.Port().Active());
  EXPECT_FALSE(device.isOpen);
  // Once the port is closed, no idle count is left.
  EXPECT_EQ(s.IdleTicks.Value(), 0);

  s.SessionExchange("R004");
  EXPECT_EQ(s.SessionReply, "x");
  EXPECT_EQ(device.opens, 2);
  EXPECT_EQ(lookups, 2) << "the cable is looked up again";
  EXPECT_EQ(device.modemSwitches.size(), 4u) << "DTR and RTS raised again";
}

TEST_F(SessionTest, OpenedPortClosesAfterTenSecondsWithoutTraffic) {
  DirectSession& s = Session();
  s.SessionOpen();
  // 9700 ms is still inside the 10 s given by the open; 400 ms more passes it.
  IdleFor(9700);
  EXPECT_TRUE(s.Port().Active());
  IdleFor(400);
  EXPECT_FALSE(s.Port().Active());
}

TEST_F(SessionTest, NoAutoCloseWhenSwitchedOff) {
  DirectSession& s = Session();
  s.AutoClose = false;
  s.SessionOpen();
  // 20 s is twice the limit an open gives.
  IdleFor(20000);
  EXPECT_TRUE(s.Port().Active());
}

TEST_F(SessionTest, DrainOpensAClosedPortAndDiscardsInputUntilTheNextTick) {
  DirectSession& s = Session();
  s.SessionDrain();
  EXPECT_TRUE(s.Port().Active());
  EXPECT_EQ(device.opens, 1);

  // stale is queued before the drain starts; later arrives 500 ms afterwards.
  device.Deliver("stale\r", clock.NowMs());
  device.Deliver("later\r", clock.NowMs() + 500);
  const int64_t before = clock.NowMs();
  s.SessionDrain();
  // A normal drain lasts at most until the next tick.
  EXPECT_LE(clock.NowMs() - before, 100);
  EXPECT_GE(s.IdleTicks.Value(), 99) << "a drain gives the port its 10 s again";
  AnswerEveryLineWith("");
  // 600 ms lets later arrive. The device adds nothing more, so the exchange reads only what was
  // already queued.
  IdleFor(600);
  s.SessionExchange("R001");
  EXPECT_EQ(s.SessionReply, "later") << "only what had arrived was discarded";
}

TEST_F(SessionTest, AWholeTickDrainAlsoTakesAnAnswerStillOnItsWay) {
  DirectSession& s = Session();
  s.SessionDrain();
  // Right after a tick the next one falls due in 100 ms: go to 10 ms before it. The answer
  // arrives 60 ms from then, after that tick.
  for (const int ticked = desk.ticksDelivered; desk.ticksDelivered == ticked;) desk.ProcessMessages(kNoWaitHandle);
  clock.AdvanceTo(clock.NowMs() + 90);
  // 90 + 60 = 150 ms after the tick, which is 50 ms after the next one.
  device.Deliver("in flight\r", clock.NowMs() + 60);
  device.Deliver("later\r", clock.NowMs() + 500);
  const int64_t before = clock.NowMs();
  s.SessionDrain(DirectSession::DrainLength::WholeTick);
  // A whole-tick drain lasts at least one full tick, so it is still running when the in-flight
  // answer lands.
  EXPECT_GE(clock.NowMs() - before, 100);
  EXPECT_LE(clock.NowMs() - before, 200);
  AnswerEveryLineWith("");
  s.SessionExchange("R001");
  EXPECT_EQ(s.SessionReply, "later") << "the answer on its way was discarded";
}

TEST_F(SessionTest, DrainWithoutCableReportsInstrumentNotFound) {
  cables.clear();
  DirectSession& s = Session();
  s.SessionDrain();
  EXPECT_EQ(desk.errors, std::vector<std::string>{"Instrument not found"});
  EXPECT_TRUE(s.SessionError);
  // Without a cable, the drain reports within the first tick instead of waiting out a time-out.
  EXPECT_LE(clock.NowMs(), 100);
}

TEST_F(SessionTest, VanishedPortEndsTheExchangeAtOnce) {
  DirectSession& s = Session();
  s.SessionOpen();
  desk.duringWait = [this] {
    // The hook runs while the session waits; the device is gone from 200 ms on.
    if (clock.NowMs() >= 200) device.Vanish();
  };
  s.SessionExchange("R302");
  EXPECT_TRUE(s.SessionError);
  // The exchange stops well before the 5 s time-out.
  EXPECT_LT(clock.NowMs(), 500);
  EXPECT_FALSE(s.Port().Active());
}

TEST_F(SessionTest, FailedModemLinesOfAPseudoTerminalDoNotFailTheExchange) {
  // The device refuses every modem line switch.
  device.modemLinesWork = false;
  DirectSession& s = Session();
  AnswerEveryLineWith("ok\r");
  s.SessionExchange("R001");
  EXPECT_FALSE(s.SessionError);
  EXPECT_EQ(s.SessionReply, "ok");
}

TEST_F(SessionTest, LogShowsCommandsAndReplies) {
  DirectSession& s = Session();
  RecordingLog log;
  s.SetLog(&log);
  AnswerEveryLineWith("RZ470\r");
  s.SessionExchange("R001");
  // Sent lines are logged with "< " and replies with "> ", both without their CR.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"< R001", "> RZ470"}));
}

}  // namespace
}  // namespace zemat
