#pragma once

#include "platform/prompts.h"

#include <QObject>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace tarvonel {

// Runs an event handler so that an error ends the handler with the box "Error: " & number and
// the description, instead of ending the program.
//
// Work a handler had begun is undone by the unwinding itself before the boundary catches: every
// database write runs inside a tarvonel::db::Transaction, which rolls back in its destructor
// unless commit() was reached, and every other resource is held RAII. So the boundary only
// catches, reports and lets the event loop carry on.
//
// What is caught:
//  - AppError: its own number and description. AppError::Cancelled is the user's own choice
//    (a needed answer was declined), already known to them: no box, the handler just ends.
//  - std::bad_alloc: number 7, "Out of memory".
//  - any other std::exception: AppError::Generic (3000) with the exception's text.
//  - anything else: AppError::Generic with "Unexpected error".
// The statement or file an AppError concerns goes to the log (qWarning), not into the box.
class ErrorBoundary {
public:
    // Runs handler; returns true when it finished, false when it ended with an error.
    static bool run(Prompts &prompts, const std::function<void()> &handler);
    // Reports the exception being handled; call only inside a catch block.
    static void reportCurrent(Prompts &prompts);

    static constexpr int OutOfMemory = 7;
};

// guarded(prompts, [&] { ... }): the boundary around the body of an event override
// (keyPressEvent, closeEvent, showEvent ...). Returns false when the body ended with an error.
template <class F> bool guarded(Prompts &prompts, F &&handler)
{
    return ErrorBoundary::run(prompts, [&handler] { std::forward<F>(handler)(); });
}

namespace detail {

template <class Call, class Tuple, std::size_t... I> constexpr bool invocableWithLeading(std::index_sequence<I...>)
{
    return std::is_invocable_v<Call &, std::tuple_element_t<I, Tuple>...>;
}

template <class Call, class Tuple, std::size_t... I>
void invokeLeading(Call &call, Tuple &args, std::index_sequence<I...>)
{
    std::invoke(call, std::get<I>(args)...);
}

// Calls call with the most leading signal arguments it accepts (all of them, ..., none),
// as Qt does for a slot that takes fewer arguments than the signal gives.
template <std::size_t N, class Call, class Tuple> void invokeSlot(Call &call, Tuple &args)
{
    if constexpr (invocableWithLeading<Call, Tuple>(std::make_index_sequence<N>{})) {
        invokeLeading(call, args, std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the slot cannot be called with the signal's arguments");
        if constexpr (N > 0)
            invokeSlot<N - 1>(call, args);
    }
}

// A slot given as a member function of the context object becomes a call on that object.
template <class Receiver, class Slot> auto bindSlot(Receiver *receiver, Slot slot)
{
    if constexpr (std::is_member_function_pointer_v<Slot>) {
        return [receiver,
                slot](auto &&...args) -> decltype(std::invoke(slot, receiver, std::forward<decltype(args)>(args)...)) {
            return std::invoke(slot, receiver, std::forward<decltype(args)>(args)...);
        };
    } else {
        return slot;
    }
}

} // namespace detail

// Connects a signal to a slot that runs inside the error boundary, in one line:
//   connectGuarded(cmdOk, &QPushButton::clicked, this, ctx.prompts(), &frmThing::onOk);
//   connectGuarded(mnuNew, &QAction::triggered, this, ctx.prompts(), [this] { newOrder(); });
// The slot is a callable or a member function of context; like a Qt slot it may take the
// signal's arguments or fewer. The connection ends when sender or context is destroyed;
// prompts must outlive it.
template <class Sender, class Signal, class Receiver, class Slot>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, Receiver *context, Prompts &prompts,
                                       Slot slot)
{
    auto call = detail::bindSlot(context, std::move(slot));
    return QObject::connect(sender, signal, context, [&prompts, call](auto &&...args) mutable -> void {
        auto arguments = std::forward_as_tuple(args...);
        ErrorBoundary::run(prompts, [&] { detail::invokeSlot<sizeof...(args)>(call, arguments); });
    });
}

} // namespace tarvonel
