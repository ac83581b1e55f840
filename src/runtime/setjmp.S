// setjmp and longjmp, for libpng and FreeType. The 256-byte buffer in rcx holds the return
// address, the stack pointer and the registers that the UEFI calling convention preserves.

.macro for_each_saved_register action, vector_action
  .set slot, 16
  .irp register, rbx, rbp, rsi, rdi, r12, r13, r14, r15
    \action %\register
    .set slot, slot + 8
  .endr
  .irp number, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
    \vector_action %xmm\number
    .set slot, slot + 16
  .endr
.endm

.macro save register
  mov \register, slot(%rcx)
.endm
.macro save_vector register
  movups \register, slot(%rcx)
.endm
.macro load register
  mov slot(%rcx), \register
.endm
.macro load_vector register
  movups slot(%rcx), \register
.endm

  .text
  .globl _setjmp, longjmp

_setjmp:
  mov (%rsp), %rax
  mov %rax, (%rcx)
  lea 8(%rsp), %rax
  mov %rax, 8(%rcx)
  for_each_saved_register save, save_vector
  xor %eax, %eax
  ret

longjmp:
  for_each_saved_register load, load_vector
  mov $1, %eax
  test %edx, %edx
  cmovnz %edx, %eax
  mov 8(%rcx), %rsp
  jmp *(%rcx)
