"""Prints "operation a b result" lines for decimal_test.cpp, worked out by Python's decimal module."""
import itertools
import operator
import random
from decimal import ROUND_DOWN, ROUND_HALF_EVEN, ROUND_HALF_UP, ROUND_UP, Context, Decimal, setcontext

setcontext(Context(prec=200))
LIMIT = 2**96
MODES = {"down": ROUND_DOWN, "nearest": ROUND_HALF_UP, "up": ROUND_UP}
ARITHMETIC = {"+": operator.add, "-": operator.sub, "*": operator.mul, "/": operator.truediv, "%": operator.mod}


def text(value):
    return format(value.normalize(), "f") if value else "0"


def fit(value):
    """The nearest number that has a mantissa of 96 bits and at most 28 places."""
    for scale in range(28, -1, -1):
        mantissa = value.scaleb(scale).to_integral_value(ROUND_HALF_EVEN)
        if abs(mantissa) < LIMIT:
            return text(mantissa.scaleb(-scale))
    return "invalid"


def to_unit(value, unit, mode):
    return fit((value / unit).to_integral_value(mode) * unit)


def to_integer(value, places, bits):
    whole = value.scaleb(places).to_integral_value(ROUND_HALF_EVEN)
    return text(whole) if -(2 ** (bits - 1)) <= whole < 2 ** (bits - 1) else "invalid"


def random_number():
    mantissa = random.getrandbits(random.choice([4, 12, 30, 64, 90, 96])) * random.choice([1, -1])
    return Decimal(mantissa).scaleb(-random.choice([0, 1, 2, 3, 4, 14, 27, 28]))


random.seed(1)
EDGES = [Decimal(number) for number in f"""0 1 -1 2 3 -7 0.1 0.5 -0.50 2.5 3.5 2.345 -2.345 1.225 1.2249 -0.01 1.25 1.75
    0.00005 0.00015 1e-28 15e-28 2147483647.5 -2147483648.5 922337203685477.5807 {2**64} {LIMIT - 1} {1 - LIMIT}
    {LIMIT - 2} {LIMIT - 1}e-1 {LIMIT - 1}e-28""".split()]
RANDOM = [random_number() for _ in range(1200)]

for a, b in [*itertools.product(EDGES, EDGES), *zip(RANDOM, reversed(RANDOM))]:
    for name, work in ARITHMETIC.items():
        print(name, a, b, fit(work(a, b)) if b or name in "+-*" else {"/": "invalid", "%": "0"}[name])
    print("compare", a, b, a.compare(b))

for a in EDGES + RANDOM[:200]:
    for name, mode in MODES.items():
        for precision in (-10, -2, 0, 1, 10):
            print(name, a, precision, to_unit(a, Decimal(10) ** precision, mode))
        print(name, a, -50, to_unit(a, Decimal("0.5"), mode))
    print("twentieths", a, 0, to_unit(a, Decimal("0.05"), ROUND_UP if abs(a) < Decimal("0.05") else ROUND_HALF_UP))
    print("long", a, 0, to_integer(a, 0, 32))
    print("currency", a, 0, to_integer(a, 4, 64))
    print("double", a, 0, fit(Context(prec=15).create_decimal_from_float(float(a))))
    print("bits", a, 0, format(float(a) + 0.0, ".16e"))
    long_text = a / 7
    print("parse", long_text, 0, fit(long_text))
