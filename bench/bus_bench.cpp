// One raise of a bus event to 1, 8 and 64 listeners, with and without a payload: the game's bus
// beside a plain loop over (object, member function) pairs, libsigc++ and Boost.Signals2.
//
// Each listener does the same tiny amount of work, so the differences are the cost of delivery.
// Rows are registered listener count first, so the four ways of delivering sit next to each other.
// The RaiseThreaded rows run the same after the process has started a thread, as the windowed game
// has: from then on shared counters cost atomic operations. They run last, since that cannot be undone.
#include "engine/core/math.h"
#include "game/core/EventManager.h"

#include <benchmark/benchmark.h>
#include <sigc++/sigc++.h>
#include <boost/signals2/signal.hpp>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Receiver {
    int calls = 0;
    float sum = 0;
    void OnEvent() { ++calls; }
    void OnDiamond(engine::Vec3 p) { sum += p.z; }
};

constexpr engine::Vec3 kDiamondAt{0, 0.5f, 16};

/// No payload: a key event such as OnMovePlayer.
struct NoPayload {
    static constexpr const char* kName = "none";
    using Signature = void();
    using GameEvent = game::GameEvent;
    static constexpr auto kMethod = &Receiver::OnEvent;
    static void RaiseOn(auto& bus) { bus.Raise(); }
};

/// A 3D point: OnCollectDiamond.
struct PointPayload {
    static constexpr const char* kName = "vec3";
    using Signature = void(engine::Vec3);
    using GameEvent = game::DiamondCollectEvent;
    static constexpr auto kMethod = &Receiver::OnDiamond;
    static void RaiseOn(auto& bus) { bus.Raise(kDiamondAt); }
};

/// The floor: what a raise costs with no bookkeeping at all.
template <class P>
class PlainLoop {
public:
    static constexpr const char* kName = "plain-loop";
    void Connect(Receiver& r) { listeners_.emplace_back(&r, P::kMethod); }
    template <class... A>
    void Raise(A... args) {
        for (const auto& [owner, method] : listeners_) (owner->*method)(args...);
    }

private:
    std::vector<std::pair<Receiver*, decltype(P::kMethod)>> listeners_;
};

template <class P>
class GameBus {
public:
    static constexpr const char* kName = "game-bus";
    void Connect(Receiver& r) { event_.template Register<P::kMethod>(&r); }
    template <class... A>
    void Raise(A... args) {
        event_.Raise(args...);
    }

private:
    typename P::GameEvent event_{"Bench"};
};

template <class P>
class SigcSignal {
public:
    static constexpr const char* kName = "sigc++";
    void Connect(Receiver& r) { signal_.connect(sigc::mem_fun(r, P::kMethod)); }
    template <class... A>
    void Raise(A... args) {
        signal_.emit(args...);
    }

private:
    sigc::signal<typename P::Signature> signal_;
};

template <class P>
class Signals2 {
public:
    static constexpr const char* kName = "signals2";
    void Connect(Receiver& r) {
        signal_.connect([&r](auto... args) { (r.*P::kMethod)(args...); });
    }
    template <class... A>
    void Raise(A... args) {
        signal_(args...);
    }

private:
    boost::signals2::signal<typename P::Signature> signal_;
};

template <template <class> class Bus, class P>
void Raise(benchmark::State& state) {
    std::vector<Receiver> receivers(static_cast<size_t>(state.range(0)));
    Bus<P> bus;
    for (Receiver& r : receivers) bus.Connect(r);
    for (auto _ : state) {
        P::RaiseOn(bus);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(receivers.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));  // listener calls
}

/// Starts one thread and waits for it, once.
void BecomeThreaded() {
    static const bool started = [] {
        std::thread([] {}).join();
        return true;
    }();
    benchmark::DoNotOptimize(started);
}

template <template <class> class Bus, class P>
void RaiseThreaded(benchmark::State& state) {
    BecomeThreaded();
    Raise<Bus, P>(state);
}

template <bool kThreaded, class P, template <class> class... Buses>
void RegisterRaises(int listeners) {
    const std::string prefix = kThreaded ? "RaiseThreaded/" : "Raise/";
    (benchmark::RegisterBenchmark((prefix + P::kName + "/" + Buses<P>::kName).c_str(),
                                  kThreaded ? &RaiseThreaded<Buses, P> : &Raise<Buses, P>)
         ->Arg(listeners),
     ...);
}

template <bool kThreaded, class P>
void RegisterPayload() {
    for (const int listeners : {1, 8, 64})
        RegisterRaises<kThreaded, P, PlainLoop, GameBus, SigcSignal, Signals2>(listeners);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterPayload<false, NoPayload>();
    RegisterPayload<false, PointPayload>();
    RegisterPayload<true, NoPayload>();
    RegisterPayload<true, PointPayload>();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
