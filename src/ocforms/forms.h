/*
 * Declares the builder of the forms package, and the identifiers that tie callbacks and package
 * list to it.
 */
#pragma once

#include "uefi/base.h"
#include "uefi/bytes.h"

namespace ocforms {

inline constexpr EFI_GUID PyxFormSetGuid = "E39AC631-48ED-445E-9042-55B34F405843"_guid;

inline constexpr EFI_QUESTION_ID kEcoMode65WQuestion = 2003;
inline constexpr EFI_QUESTION_ID kEcoMode45WQuestion = 2004;

/// The forms package.
uefi::Bytes BuildForms();

}  // namespace ocforms
