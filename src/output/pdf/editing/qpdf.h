#pragma once

/// The one way in to libqpdf's headers, for g++ and clang (the fuzz programs, clang-tidy) alike.

#define POINTERHOLDER_TRANSITION 4

#if defined(__clang__)
// clang 16 in C++20 defines the destructor of qpdf 11's JSON::JSON_array as soon as it has read it, because
// it is constexpr and virtual, and then fails on its member std::vector<JSON> while JSON is incomplete. That
// member alone, the only "vector" in JSON.hh, gets a type of the same layout whose destructor is not
// constexpr; its definition waits for the end of the file.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kavina {
template <typename T>
struct QpdfJsonVector : std::vector<T> {
    ~QpdfJsonVector() {} // NOLINT(modernize-use-equals-default): a defaulted one would be constexpr
};
} // namespace kavina

namespace std { // NOLINT(cert-dcl58-cpp): only a name for the type above
template <typename T>
using kavina_qpdf_json_vector = kavina::QpdfJsonVector<T>;
} // namespace std

#define vector kavina_qpdf_json_vector
#include <qpdf/JSON.hh>
#undef vector
#endif

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
