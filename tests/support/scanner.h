#pragma once

#include <string>
#include <vector>

namespace kavina::test {

/// What `zbarimg` reads in a picture, sorted, as "QR-Code:text" or "EAN-13:digits". EAN add-ons are codes
/// of their own.
std::vector<std::string> ScanCodes(const std::string& picture);

/// A Czech payment or invoice text followed by the CRC that Python computes for it.
std::string WithQrCrc(const std::string& text);

/// The record of a PAY by square payload, recovered by `basenc` and `xz`. The test fails unless its CRC is
/// the one that Python computes.
std::string DecodePayBySquare(std::string payload);

} // namespace kavina::test
