#ifndef ROBO_ROBO_H
#define ROBO_ROBO_H
/* librobo: direct input and output on an interface board attached to a PC parallel port at
 * base address B (data register B, status B+1, control B+2): a byte-wide port read and write,
 * seven digital output lines (port A, readable back), four digital input lines (port B), the
 * board's 12-bit analogue converter, and two calculations.
 *
 * Plain C functions. Arguments and results are 16-bit integers, except bitrev's 32-bit result.
 * The ports are reached through the device file named by the environment variable
 * ROBO_PORT_DEVICE (default /dev/port); without access to it writes do nothing and reads
 * give 0xFF. */
#include <stdint.h>

#if defined(__GNUC__)
#define ROBO_API __attribute__((visibility("default")))
#else
#define ROBO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* n + 1 in 16-bit arithmetic (32767 gives -32768); touches no port. */
ROBO_API int16_t test(int16_t n);
/* Writes the value's low 8 bits to the port. */
ROBO_API void outbyte(uint16_t port, int16_t value);
/* The byte read from the port, 0 to 255. */
ROBO_API int16_t inbyte(uint16_t port);

/* Converter readings: single-ended channels 0-7, differential channel pairs 0-3.
 * Bipolar readings are -2048 to 2047, unipolar ones 0 to 4095. */
ROBO_API int16_t bpse12(int16_t channel, uint16_t base);
ROBO_API int16_t unise12(int16_t channel, uint16_t base);
ROBO_API int16_t bpdf12(int16_t pair, uint16_t base);
ROBO_API int16_t unidf12(int16_t pair, uint16_t base);

/* Port A line 0-6: 1 high, 0 low or out of range. */
ROBO_API int16_t readpa(int16_t line, uint16_t base);
/* Port B line 0-3: 1 set, 0 clear or out of range. */
ROBO_API int16_t readpb(int16_t line, uint16_t base);
/* Drive port A line 0-6 high, low, or to a value (0 low, anything else high). */
ROBO_API void outpahi(int16_t line, uint16_t base);
ROBO_API void outpalow(int16_t line, uint16_t base);
ROBO_API void outpa(int16_t value, int16_t line, uint16_t base);

/* The low `count` bits of value in reverse order, as a 32-bit number; count < 1 gives 0. */
ROBO_API int32_t bitrev(int16_t value, int16_t count);

#ifdef __cplusplus
}
#endif

#endif
