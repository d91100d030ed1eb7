// Added to the compiled module: Module.calculate(page, direction, amountText,
// feeText) runs one calculation of the fee rules and gives back
// {amount, fee, amountExplanation, feeExplanation, warning}. page is "divorce",
// "property", "enforcement" or "preservation"; direction "forward" or
// "reverse". Texts go in as UTF-16 code units, unchanged, lone surrogates
// included; they come back as the rules wrote them.
Module['calculate'] = function (page, direction, amountText, feeText) {
    var kinds = { divorce: 0, property: 1, enforcement: 2, preservation: 3 };
    var kind = kinds[page];
    if (kind === undefined)
        throw new RangeError('unknown page: ' + page);
    if (direction !== 'forward' && direction !== 'reverse')
        throw new RangeError('unknown direction: ' + direction);
    amountText = String(amountText);
    feeText = String(feeText);
    var amount = _malloc(2 * amountText.length + 2);
    var fee = _malloc(2 * feeText.length + 2);
    try {
        for (var i = 0; i < amountText.length; ++i)
            HEAPU16[(amount >> 1) + i] = amountText.charCodeAt(i);
        for (var j = 0; j < feeText.length; ++j)
            HEAPU16[(fee >> 1) + j] = feeText.charCodeAt(j);
        var spans = _tessivar_calculate(kind, direction === 'reverse' ? 1 : 0,
                                        amount, amountText.length, fee, feeText.length) >> 2;
        var decoder = new TextDecoder();
        var text = function (index) {
            var start = HEAPU32[spans + 2 * index];
            return decoder.decode(HEAPU8.subarray(start, start + HEAPU32[spans + 2 * index + 1]));
        };
        return {
            amount: text(0),
            fee: text(1),
            amountExplanation: text(2),
            feeExplanation: text(3),
            warning: text(4),
        };
    } finally {
        _free(amount);
        _free(fee);
    }
};
