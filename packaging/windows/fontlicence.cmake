# SPDX-FileCopyrightText: 2026 shisoku-keisan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Writes the text of the IPA Font License Agreement v1.0 (Japanese, then English) as it stands in
# the stand-alone "License: IPA-1" paragraph of a Debian copyright file, without the file format's
# indentation, with Windows line ends.
#   cmake -D copyright=FILE -D licence=OUTPUT -P fontlicence.cmake

file(STRINGS ${copyright} lines ENCODING UTF-8)
set(text "")
set(inside FALSE)
foreach(line IN LISTS lines)
  if(line STREQUAL "License: IPA-1")
    set(inside TRUE)
    set(text "")
  elseif(inside AND line MATCHES "^ ")
    string(SUBSTRING "${line}" 1 -1 line)
    if(line STREQUAL ".")
      set(line "")
    endif()
    string(APPEND text "${line}\r\n")
  elseif(inside)
    # The paragraph ends; the first "License: IPA-1" is a field of a Files paragraph, without text.
    if(NOT text STREQUAL "")
      break()
    endif()
    set(inside FALSE)
  endif()
endforeach()
if(NOT text MATCHES "IPA Font License Agreement v1.0")
  message(FATAL_ERROR "${copyright} holds no IPA Font License Agreement v1.0")
endif()
file(WRITE ${licence} "${text}")
