#pragma once

#include "objects/qr/qr_data.h"

/// PAY by square, the Slovak payment code.
namespace kavina {

/// The 19 tab-separated fields of one payment order. A due date in the past becomes today.
CString BuildPayBySquareRecord(const CaQrData& values);

/// The record with its CRC, compressed, under a header, in Base32. Empty when compression fails.
CString EncodePayBySquare(const CString& record);

} // namespace kavina
