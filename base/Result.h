#pragma once

#include <concepts>
#include <utility>
#include <variant>

namespace base {

// A failure on its way into whichever Result its function returns:
// `return base::Fail(FormatError::BmpTruncated);`.
template <typename E>
struct Failure {
    E Error;
};

template <typename E>
Failure<E> Fail(E error) {
    return {std::move(error)};
}

// The value or a specific error, for readers of outside files (std::expected is C++23).
template <typename T, typename E>
class Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    template <std::convertible_to<E> F>
    Result(Failure<F> failure) : v_(std::in_place_index<1>, E(std::move(failure.Error))) {}

    bool Ok() const { return v_.index() == 0; }
    explicit operator bool() const { return Ok(); }
    const T& Value() const { return std::get<0>(v_); }
    T& Value() { return std::get<0>(v_); }
    const T& operator*() const { return Value(); }
    const T* operator->() const { return &Value(); }
    E Error() const { return std::get<1>(v_); }

private:
    template <std::size_t I, typename A>
    Result(std::in_place_index_t<I> i, A&& a) : v_(i, std::forward<A>(a)) {}
    std::variant<T, E> v_;
};

}  // namespace base
