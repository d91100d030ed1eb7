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

// Module.otherFee({kind, direction, amount, fee, local, halving, instance,
// previous}) reckons one fee of the other-fees calculator and gives back
// {amount, fee, explanation, warning, error}; where error is not empty there
// is no figure. kind is a fee kind's id; direction "forward" or "reverse";
// halving "", "mediation", "simplified" or "counterclaim"; instance "",
// "appeal" or "retrial". Texts go in as UTF-8 (a lone surrogate as U+FFFD, as
// any UTF-8 encoder writes it) and come back as the rules wrote them.
Module['otherFee'] = function (request) {
    var halvings = { '': 0, mediation: 1, simplified: 2, counterclaim: 3 };
    var instances = { '': 0, appeal: 1, retrial: 2 };
    var direction = request.direction;
    if (direction !== 'forward' && direction !== 'reverse')
        throw new RangeError('unknown direction: ' + direction);
    var halving = halvings[request.halving || ''];
    if (halving === undefined)
        throw new RangeError('unknown halving: ' + request.halving);
    var instance = instances[request.instance || ''];
    if (instance === undefined)
        throw new RangeError('unknown instance: ' + request.instance);
    var encoder = new TextEncoder();
    var held = [];
    // Each text copied into the module's memory: [address, length in bytes].
    var text = function (value) {
        var bytes = encoder.encode(value === undefined || value === null ? '' : String(value));
        var address = _malloc(bytes.length + 1);
        held.push(address);
        HEAPU8.set(bytes, address);
        return [address, bytes.length];
    };
    try {
        var kind = text(request.kind);
        var amount = text(request.amount);
        var fee = text(request.fee);
        var local = text(request.local);
        var previous = text(request.previous);
        var spans = _tessivar_other_fee(kind[0], kind[1], direction === 'reverse' ? 1 : 0,
                                        amount[0], amount[1], fee[0], fee[1], local[0], local[1],
                                        halving, instance, previous[0], previous[1]) >> 2;
        var decoder = new TextDecoder();
        var result = function (index) {
            var start = HEAPU32[spans + 2 * index];
            return decoder.decode(HEAPU8.subarray(start, start + HEAPU32[spans + 2 * index + 1]));
        };
        return {
            amount: result(0),
            fee: result(1),
            explanation: result(2),
            warning: result(3),
            error: result(4),
        };
    } finally {
        held.forEach(function (address) { _free(address); });
    }
};
