#!/usr/bin/env python3
"""Writes known_answers.json: an encrypted document and a password hash made with
fixed salts and nonce by an independent Argon2id / AES-GCM implementation (the
Python 'cryptography' package), so that the native code is checked against it."""
import base64
import json
import pathlib

from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.argon2 import Argon2id


def argon2id(password: bytes, salt: bytes) -> bytes:
    return Argon2id(salt=salt, length=32, iterations=2, lanes=1, memory_cost=19456).derive(password)


password = "lösenord 123"
plain = '{"version":1,"data":{"accounts":[{"id":"a1","name":"Lönekonto"}]}}'
salt = bytes(range(16))
nonce = bytes(range(100, 112))
sealed = AESGCM(argon2id(password.encode(), salt)).encrypt(nonce, plain.encode(), None)

hash_password = "hemligt"
hash_salt = b"saltsaltsaltsalt"
unpadded = lambda data: base64.b64encode(data).decode().rstrip("=")
phc = "$argon2id$v=19$m=19456,t=2,p=1$" + unpadded(hash_salt) + "$" + unpadded(argon2id(hash_password.encode(), hash_salt))

answers = {
    "password": password,
    "plain": plain,
    "stored": base64.b64encode(salt + nonce + sealed).decode(),
    "hash_password": hash_password,
    "phc": phc,
}
path = pathlib.Path(__file__).with_name("known_answers.json")
path.write_text(json.dumps(answers, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
