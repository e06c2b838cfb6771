#pragma once
// The text of a fixed field of inquiry data: a drive's vendor (8 bytes), product (16) and
// revision (4), a host adapter's maker and name (16 each). The fields are meant to hold printable
// ASCII padded with blanks; drives and layers also pad with zeros, or leave other bytes there.
#include <cstddef>
#include <cstdint>

#include "platform/SysException.h"

// The field's text: every byte that is not printable ASCII (the zero padding, other control bytes)
// becomes a blank, and the blanks at its end are cut. Leading and inner blanks stay, so that
// fields shown one after another keep their columns.
AnsiString InquiryText(const uint8_t* field, size_t width);
