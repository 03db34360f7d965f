#pragma once

// Everything public.

#include <tovrane/core/atomic.h>
#include <tovrane/core/bit_array.h>
#include <tovrane/core/byte_array.h>
#include <tovrane/core/byte_array_matcher.h>
#include <tovrane/core/c_text.h>
#include <tovrane/core/char.h>
#include <tovrane/core/checksum.h>
#include <tovrane/core/compression.h>
#include <tovrane/core/cryptographic_hash.h>
#include <tovrane/core/environment.h>
#include <tovrane/core/flags.h>
#include <tovrane/core/global.h>
#include <tovrane/core/global_static.h>
#include <tovrane/core/hash.h>
#include <tovrane/core/hash_functions.h>
#include <tovrane/core/internal.h>
#include <tovrane/core/latin1_string.h>
#include <tovrane/core/linked_list.h>
#include <tovrane/core/list.h>
#include <tovrane/core/map.h>
#include <tovrane/core/memory.h>
#include <tovrane/core/messages.h>
#include <tovrane/core/mutex.h>
#include <tovrane/core/namespace.h>
#include <tovrane/core/numeric.h>
#include <tovrane/core/pair.h>
#include <tovrane/core/read_write_lock.h>
#include <tovrane/core/semaphore.h>
#include <tovrane/core/set.h>
#include <tovrane/core/shared_data.h>
#include <tovrane/core/stack.h>
#include <tovrane/core/string.h>
#include <tovrane/core/string_list.h>
#include <tovrane/core/string_matcher.h>
#include <tovrane/core/string_ref.h>
#include <tovrane/core/sys_info.h>
#include <tovrane/core/type_info.h>
#include <tovrane/core/unicode_tables.h>
#include <tovrane/core/var_length_array.h>
#include <tovrane/core/vector.h>
#include <tovrane/core/wait_condition.h>

#include <tovrane/text/locale.h>
#include <tovrane/text/number_conversion.h>
